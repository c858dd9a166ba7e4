/*
 * Feeds Gatherer a pause read from the widget, which must outlive the pacer.
 */
#include "widgets/FramePacer.h"

#include "widgets/ScreenRate.h"

namespace widgets {

FramePacer::FramePacer(const QWidget &widget, std::function<void()> show)
    : Gatherer([&widget] { return frameIntervalMs(widget); }, std::move(show))
{}

} // namespace widgets
