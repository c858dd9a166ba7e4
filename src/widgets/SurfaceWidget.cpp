#include "widgets/SurfaceWidget.h"

#include "widgets/ScreenRate.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace widgets {

SurfaceWidget::SurfaceWidget(int outerWidth, int outerHeight, QWidget *parent)
    : QWidget(parent), canvas_(outerWidth - 2 * Edge, outerHeight - 2 * Edge, Edge,
                               draw::fromQColor(palette().color(QPalette::Button)),
                               draw::fromQColor(palette().color(QPalette::ButtonText)))
{
    setFixedSize(outerWidth, outerHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    canvas_.setChangeHandler([this] { scheduleRepaint(); });
}

void SurfaceWidget::scheduleRepaint()
{
    if (frameTimer_.isActive())
        return;
    // Show the first change at once; later ones wait for the rest of the frame.
    const qint64 since = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : 1 << 20;
    const qint64 wait = std::max<qint64>(0, frameIntervalMs(*this) - since);
    frameTimer_.start(static_cast<int>(wait));
}

void SurfaceWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.drawImage(Edge, Edge, canvas_.image());
    canvas_.markShown();
    sinceLastPaint_.start();
    ++paints_;
}

} // namespace widgets
