#pragma once

#include <QFont>

namespace draw {

// The panel names the classic desktop fonts "MS Sans Serif" and "Tahoma". Where they are not
// installed, a sans-serif font with the same metrics class (Liberation Sans, the set-up
// installs it) stands in, so every caption fits its control. Where "MS Sans Serif" is
// installed, it is the bitmap font of Windows, which has no bold: the control font is then its
// scalable successor "Microsoft Sans Serif" (or another stand-in). Call once after the application
// object exists; it asks the font database nothing, so the first window need not wait for it.
void installFontSubstitutes();

// The panel's control font: "MS Sans Serif" or its stand-in (see above), by default in the 8.25 pt
// every control uses unless it sets its own.
QFont classicFont(double points = 8.25, bool bold = false);

// The font in the panel's control face, its size and weight kept (a message box's, say).
QFont inClassicFace(QFont font);

} // namespace draw
