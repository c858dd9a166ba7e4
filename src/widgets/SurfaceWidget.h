#pragma once

#include "draw/Canvas.h"
#include "widgets/AccessibleDrawing.h"
#include "widgets/FramePacer.h"

#include <QWidget>

namespace widgets {

// A drawing surface in the window: a two-pixel sunken edge around a retained canvas.
// Drawing goes into the canvas; the widget shows it, repainting no more often than the
// screen refreshes, however fast the canvas changes. The canvas is held at the device pixel
// ratio of the screen the window is on, and takes the palette's colours until it is given
// its own. With the keyboard focus, the surface shows the style's focus frame.
class SurfaceWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Edge = 2;

    // outerWidth × outerHeight: the widget's size; the canvas is 2 × Edge smaller.
    SurfaceWidget(int outerWidth, int outerHeight, QWidget *parent = nullptr);

    draw::Canvas &canvas() { return canvas_; }
    const draw::Canvas &canvas() const { return canvas_; }

    // What a screen reader is told of the drawing.
    AccessibleDrawing &accessibleDrawing() { return accessibleDrawing_; }
    const AccessibleDrawing &accessibleDrawing() const { return accessibleDrawing_; }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followScreen();

    draw::Canvas canvas_;
    FramePacer pacer_{*this, [this] { update(); }};
    AccessibleDrawing accessibleDrawing_{*this};
};

} // namespace widgets
