#pragma once

#include "draw/Canvas.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

namespace boardwindow {

// One output's lamp: a box, lit or dark, with the output's number underneath. A screen
// reader finds it as Qt shows any check box: named "Ausgang n", checked while lit. It shows
// an output, so nothing but the board switches it, neither a click nor a reader's toggle.
//
// Its picture is retained: set() draws into it at once, and the lamp row brings it to the
// screen, repaint and checked state together, no faster than the screen refreshes.
class Lamp : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Width = 24;
    // The box, in the lamp's own coordinates; the number is printed below it.
    static constexpr QRect Box{3, 0, 18, 18};
    static constexpr int NumberTop = Box.top() + Box.height() + 3;

    Lamp(int number, QWidget *parent);

    bool isOn() const { return on_; }
    // Draws the lamp lit or dark; shown with the next frame.
    void set(bool on);
    // Brings what was drawn to the screen and to a screen reader, where it changed.
    void showDrawn();
    const draw::Canvas &canvas() const { return canvas_; }

    // Paints done so far; for measuring the repaint rate.
    quint64 paintCount() const { return paints_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &) const override { return false; }
    void nextCheckState() override {}
    void checkStateSet() override;

private:
    draw::Canvas canvas_;
    bool on_ = false;
    // What the screen and a screen reader were last given; the checked state holds it.
    bool shown_ = false;
    quint64 paints_ = 0;
};

// The board window's eight lamps in a row, on a dark strip with a sunken edge. Outputs reach
// the screen (and a screen reader) at the screen's rate however fast they change: a light run
// writes every millisecond; the first change after a quiet frame shows at once.
class LampRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Edge = 2;
    // Round the lamps, inside the edge.
    static constexpr int Inset = 3;
    static constexpr int Top = 6;
    static constexpr int Bottom = 4;

    explicit LampRow(QWidget *parent = nullptr);

    // The outputs, output n in bit n-1.
    void setOutputs(std::int32_t outputs);
    const Lamp &lamp(int n) const { return *lamps_[static_cast<std::size_t>(n - 1)]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showSoon();
    void showLamps();

    std::array<Lamp *, 8> lamps_{};
    QTimer frameTimer_;
    QElapsedTimer sinceShown_;
};

} // namespace boardwindow
