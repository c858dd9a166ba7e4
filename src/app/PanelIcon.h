#pragma once

#include <QIcon>

namespace app {

// The panel's icon: the PNG renderings of its SVG (the desktop entry's icon) at the sizes
// desktops ask for, built into the program.
QIcon panelIcon();

} // namespace app
