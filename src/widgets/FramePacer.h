#pragma once

#include "widgets/Gatherer.h"

class QWidget;

namespace widgets {

// Brings a widget's changes to the screen no faster than the screen it is on refreshes: a
// Gatherer whose pause is a frame. A 1 kHz light run costs one repaint a frame. A frame starts
// when the pacer hands the changes over (calls show), whoever paints them then.
class FramePacer : public Gatherer
{
public:
    // show: brings what changed to the screen.
    FramePacer(const QWidget &widget, std::function<void()> show);
};

} // namespace widgets
