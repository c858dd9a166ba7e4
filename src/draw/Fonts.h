#pragma once

namespace draw {

// The panel names the classic desktop fonts "MS Sans Serif" and "Tahoma". Where they are not
// installed, a sans-serif font with the same metrics class (Liberation Sans, the set-up
// installs it) stands in, so every caption fits its control. Call once after the
// application object exists.
void installFontSubstitutes();

} // namespace draw
