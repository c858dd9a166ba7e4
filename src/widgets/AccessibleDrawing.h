#pragma once

#include "widgets/Announcer.h"

#include <QAccessible>

class QWidget;

namespace widgets {

// What a screen reader learns of a surface's drawing, which it cannot read itself: the
// surface's role and the progress a bar shows. The surface's name and description are the
// widget's own (QWidget::setAccessibleName and setAccessibleDescription). Whoever draws keeps
// this up to date; a reader reads it through QAccessible, which asks the SurfaceWidget that
// holds it.
//
// While assistive technology listens (QAccessible::isActive()), changes are announced to it,
// gathered by an Announcer to a few a second.
class AccessibleDrawing
{
public:
    explicit AccessibleDrawing(QWidget &surface);
    Q_DISABLE_COPY_MOVE(AccessibleDrawing)

    QAccessible::Role role() const { return role_; }
    void setRole(QAccessible::Role role) { role_ = role; }

    // A bar's progress in percent, 0 to 100, or -1 where the surface shows no progress.
    int percent() const { return percent_; }
    void setPercent(int percent);

private:
    void announce();

    QWidget &surface_;
    QAccessible::Role role_ = QAccessible::Graphic;
    int percent_ = -1;
    int announcedPercent_ = -1;
    Announcer announcer_{[this] { announce(); }};
};

} // namespace widgets
