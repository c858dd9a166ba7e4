#include "widgets/SurfaceWidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace widgets {

SurfaceWidget::SurfaceWidget(int outerWidth, int outerHeight, QWidget *parent)
    : QWidget(parent),
      canvas_(outerWidth - 2 * Edge, outerHeight - 2 * Edge, Edge,
              draw::fromQColor(palette().color(QPalette::Button)),
              draw::fromQColor(palette().color(QPalette::ButtonText)), devicePixelRatio())
{
    setFixedSize(outerWidth, outerHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeHandler([this] { pacer_.changed(); });
}

bool SurfaceWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        followScreen();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SurfaceWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        canvas_.setDefaultColours(draw::fromQColor(palette().color(QPalette::Button)),
                                  draw::fromQColor(palette().color(QPalette::ButtonText)));
    }
    QWidget::changeEvent(event);
}

void SurfaceWidget::followScreen()
{
    canvas_.setDevicePixelRatio(devicePixelRatio());
}

void SurfaceWidget::paintEvent(QPaintEvent *)
{
    // Also here, as the first paint on a screen may come before any word of it.
    followScreen();
    QPainter painter(this);
    // At a fractional ratio the edge's lines and the image's whole device pixels may leave a
    // pixel between them: it takes the back colour, as if the drawing reached the edge.
    painter.fillRect(rect(), QColor(draw::toRgb(canvas_.backColour())));
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.drawImage(Edge, Edge, canvas_.image());
    canvas_.markShown();
    if (hasFocus()) {
        // Over the drawing, as an item view marks its current item; the edge stays sunken.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(Edge, Edge, -Edge, -Edge);
        focus.backgroundColor = QColor(draw::toRgb(canvas_.backColour()));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace widgets
