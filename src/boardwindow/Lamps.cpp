/*
 * Draws each lamp into a canvas of its own and keeps drawing apart from showing.
 * LampRow::setOutputs() has the lamps draw their new state at once, then showSoon() arms a
 * single-shot timer. When it fires, showLamps() passes each drawn state on to the button's checked
 * state, which triggers the repaint. A lamp lit and darkened again between two frames therefore
 * asks for none.
 */
#include "boardwindow/Lamps.h"

#include "boardwindow/BoardWindow.h"
#include "draw/Fonts.h"
#include "widgets/ScreenRate.h"

#include <QBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace boardwindow {

namespace {

constexpr draw::Colour Board = draw::grey(40);
constexpr draw::Colour Number = draw::grey(210);

void setNumberFont(draw::Canvas &canvas)
{
    canvas.setFontName(draw::classicFont().family());
    canvas.setFontSize(static_cast<float>(draw::classicFont().pointSizeF()));
}

// The box and its number in the font it is printed in.
int lampHeight()
{
    // A throwaway canvas: the text height must be known before the lamp's own canvas is
    // constructed with its size.
    draw::Canvas measure(1, 1, 0, Board, Number);
    setNumberFont(measure);
    return Lamp::NumberTop + static_cast<int>(std::ceil(measure.textHeight()));
}

} // namespace

Lamp::Lamp(int number, QWidget *parent)
    : QAbstractButton(parent), canvas_(Width, lampHeight(), 0, Board, Number)
{
    setObjectName(QStringLiteral("lamp%1").arg(number));
    setAccessibleName(QStringLiteral("Ausgang %1").arg(number));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(canvas_.image().size());
    setAttribute(Qt::WA_OpaquePaintEvent);

    setNumberFont(canvas_);
    const QString text = QString::number(number);
    // QRect's integer centre of the box is (3 + 20) / 2 = 11, so adding 1 gives 12, the true
    // middle of 3 to 21. Half the text width to the left of that centres the number.
    canvas_.setCurrentPosition(
        static_cast<float>(Box.center().x() + 1) - canvas_.textWidth(text) / 2, NumberTop);
    canvas_.print(text);
    // Claims to be lit so that set(false) gets past its test for an unchanged state and draws the
    // dark box.
    on_ = true;
    set(false);
}

void Lamp::set(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    canvas_.fillBox(static_cast<float>(Box.left()), static_cast<float>(Box.top()),
                    static_cast<float>(Box.left() + Box.width()),
                    static_cast<float>(Box.top() + Box.height()),
                    on ? BoardWindow::LampOn : BoardWindow::LampOff);
}

void Lamp::showDrawn()
{
    // Must come before setChecked(), which calls checkStateSet(): with the old value still in
    // shown_, that would undo the change at once.
    shown_ = on_;
    // A new state repaints the button and tells a screen reader; the same one does nothing.
    setChecked(shown_);
}

void Lamp::checkStateSet()
{
    // Only showDrawn() switches a lamp: a reader's toggle is undone at once.
    if (isChecked() != shown_)
        setChecked(shown_);
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.image());
    ++paints_;
}

LampRow::LampRow(QWidget *parent) : QWidget(parent)
{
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
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &LampRow::showLamps);
    // Laid out now, hidden or not: each lamp where lampBox() says.
    row->activate();
}

void LampRow::setOutputs(std::int32_t outputs)
{
    for (int n = 1; n <= 8; ++n)
        lamps_[static_cast<std::size_t>(n - 1)]->set((outputs >> (n - 1) & 1) != 0);
    showSoon();
}

void LampRow::showSoon()
{
    // The pending frame will show whatever the lamps hold by then, so later changes need no timer
    // of their own and do not push it back.
    if (frameTimer_.isActive())
        return;
    // With a 16 ms frame, a change 5 ms after the last showing waits 11 ms; one after 40 ms waits
    // 0. Before the first showing a long time stands in, so that one does not wait either.
    const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : 1 << 20;
    frameTimer_.start(
        static_cast<int>(std::max<qint64>(0, widgets::frameIntervalMs(*this) - since)));
}

void LampRow::showLamps()
{
    for (Lamp *lamp : lamps_)
        lamp->showDrawn();
    sinceShown_.start();
}

void LampRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.fillRect(rect().adjusted(Edge, Edge, -Edge, -Edge), QColor(draw::toRgb(Board)));
}

} // namespace boardwindow
