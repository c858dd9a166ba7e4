#pragma once

class QWidget;

namespace widgets {

// The time between two refreshes of the screen the widget is on, in milliseconds: what is
// drawn faster than that never reaches anyone's eyes. 60 Hz where no screen tells.
int frameIntervalMs(const QWidget &widget);

} // namespace widgets
