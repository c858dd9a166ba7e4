#pragma once

#include <QIcon>

namespace app {

// The panel's icon: its SVG where Qt can draw SVG, else the PNG renderings of it that a
// build without the SVG plugin carries.
QIcon panelIcon();

} // namespace app
