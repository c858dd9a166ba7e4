/*
 * Keeps only the latest output bits and lets the pacer's callback hand them to the lamps, so
 * values overwritten between frames never show.
 */
#include "boardwindow/LampRow.h"

#include "boardwindow/Lamp.h"
#include "widgets/FramePacer.h"

#include <QBoxLayout>
#include <QPainter>
#include <qdrawutil.h>

namespace boardwindow {

LampRow::LampRow(QWidget *parent)
    : QWidget(parent),
      pacer_(std::make_unique<widgets::FramePacer>(*this, [this] { showOutputs(); }))
{
    // Qt erases nothing beforehand, so paintEvent() must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Edge + Inset, Edge + Top, Edge + Inset, Edge + Bottom);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetFixedSize);
    for (int n = 1; n <= 8; ++n) {
        auto *lamp = new Lamp(n, this);
        lamps_[static_cast<std::size_t>(n - 1)] = lamp;
        row->addWidget(lamp);
    }
    row->activate();
}

LampRow::~LampRow() = default;

void LampRow::setOutputs(std::int32_t outputs)
{
    // Stored first, because the pacer may call showOutputs() straight away.
    outputs_ = outputs;
    pacer_->changed();
}

void LampRow::showOutputs()
{
    // Outputs 5 (binary 101) light lamps 1 and 3; setOn() ignores lamps whose state is unchanged.
    for (int n = 1; n <= 8; ++n)
        lamps_[static_cast<std::size_t>(n - 1)]->setOn((outputs_ >> (n - 1) & 1) != 0);
}

void LampRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.fillRect(rect().adjusted(Edge, Edge, -Edge, -Edge), QColor(draw::toRgb(Lamp::Board)));
}

} // namespace boardwindow
