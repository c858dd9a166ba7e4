#include "widgets/FrameWatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace widgets {

FrameWatch::FrameWatch(QWidget &window) : QObject(&window), window_(window), frame_(frameOf(window))
{
    window_.installEventFilter(this);
}

QMargins FrameWatch::frameOf(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (ended_ || watched != &window_ || !window_.isVisible())
        return false;
    // A window manager that decorates a window reparents it before mapping it, so the
    // frame is known by the first paint.
    if (frameOf(window_) != frame_) {
        end();
        emit framed();
    } else if (event->type() == QEvent::Paint) {
        end();
    }
    return false;
}

void FrameWatch::end()
{
    ended_ = true;
    window_.removeEventFilter(this);
    deleteLater();
}

} // namespace widgets
