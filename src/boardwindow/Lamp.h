#pragma once

#include "draw/Colour.h"

#include <QRect>
#include <QWidget>
#include <memory>

namespace widgets {
class Announcer;
}

namespace boardwindow {

// One output's lamp: a box, lit or dark, with the output's number underneath. It only
// shows: nothing but the board switches it, and a screen reader reads it as a text, "Ausgang
// n", described as "an" or "aus" (its one field for the state), with nothing to do to it.
class Lamp : public QWidget
{
    Q_OBJECT

public:
    static constexpr draw::Colour Off = draw::rgb(0x50, 0x14, 0x14); // dark red
    static constexpr draw::Colour On = draw::rgb(0xff, 0x30, 0x30);  // bright red
    // Behind the box and the number.
    static constexpr draw::Colour Board = draw::grey(40);
    static constexpr draw::Colour Number = draw::grey(210);

    static constexpr int Width = 24;
    // The box, in the lamp's own coordinates; the number is printed below it.
    static constexpr QRect Box{3, 0, 18, 18};
    static constexpr int NumberTop = Box.top() + Box.height() + 3;

    Lamp(int number, QWidget *parent);
    ~Lamp() override;

    bool isOn() const { return on_; }
    // Shown with the next paint; described, and so told to a screen reader, as the drawings'
    // changes are: gathered, at most once an announcer's interval.
    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToFont();

    int number_;
    bool on_ = false;
    std::unique_ptr<widgets::Announcer> announcer_;
};

} // namespace boardwindow
