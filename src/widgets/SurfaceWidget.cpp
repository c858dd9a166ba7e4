#include "widgets/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace widgets {

SurfaceWidget::SurfaceWidget(int outerWidth, int outerHeight, QWidget *parent)
    : QWidget(parent), canvas_(outerWidth - 2 * Edge, outerHeight - 2 * Edge, Edge,
                               draw::fromQColor(palette().color(QPalette::Button)),
                               draw::fromQColor(palette().color(QPalette::ButtonText)))
{
    setFixedSize(outerWidth, outerHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeHandler([this] { pacer_.changed(); });
}

void SurfaceWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.drawImage(Edge, Edge, canvas_.image());
    canvas_.markShown();
}

} // namespace widgets
