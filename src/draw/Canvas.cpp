/*
 * Draws boxes, points and text into an off-screen image and reports through touch() that it
 * changed. Coordinates are turned into pixel indices and limited to the image before memory is
 * written, so the row pointers stay in bounds. Text is measured and printed with the same font and
 * image, which keeps a caller's centring in step with what print() draws.
 */
#include "draw/Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace draw {

namespace {

// 96 dots per inch, so point sizes come out as on a standard desktop.
constexpr int DotsPerMeter = 3780;

// First pixel whose centre is at or right of the coordinate, clamped to [0, limit].
int edgeIndex(float coordinate, int limit)
{
    // Pixel 2 has its centre at 2.5: coordinate 2.5 gives 2, while 2.6 gives 3.
    const double c = std::ceil(static_cast<double>(coordinate) - 0.5);
    if (std::isnan(c))
        return 0;
    // Clamped while still a double, because converting a value outside int's range is undefined.
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(limit)));
}

} // namespace

Canvas::Canvas(int width, int height, int edge, Colour back, Colour fore)
    : image_(width, height, QImage::Format_RGB32), edge_(edge), back_(back), fore_(fore)
{
    image_.setDotsPerMeterX(DotsPerMeter);
    image_.setDotsPerMeterY(DotsPerMeter);
    image_.fill(toRgb(back_));
}

void Canvas::fillBox(float x1, float y1, float x2, float y2, Colour colour)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const int left = edgeIndex(x1, image_.width());
    const int right = edgeIndex(x2, image_.width());
    const int top = edgeIndex(y1, image_.height());
    const int bottom = edgeIndex(y2, image_.height());
    // A box from 1.6 to 2.4 holds no pixel centre: both edges give 2. Nothing is drawn and the
    // canvas is not marked dirty.
    if (left >= right || top >= bottom)
        return;
    const QRgb rgb = toRgb(colour);
    for (int y = top; y < bottom; ++y) {
        // Format_RGB32 stores each pixel as one QRgb, which is what allows the cast.
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
        std::fill(line + left, line + right, rgb);
    }
    touch();
}

void Canvas::setPoint(float x, float y, Colour colour)
{
    // Inside the area the coordinates are not negative, so truncation is the floor; NaN
    // fails every comparison and is dropped with the rest.
    if (!(x >= 0 && x < scaleWidth() && y >= 0 && y < scaleHeight()))
        return;
    reinterpret_cast<QRgb *>(image_.scanLine(static_cast<int>(y)))[static_cast<int>(x)] =
        toRgb(colour);
    touch();
}

void Canvas::clear()
{
    image_.fill(toRgb(back_));
    touch();
}

void Canvas::setBackColour(Colour colour)
{
    back_ = colour;
    clear();
}

float Canvas::outerWidth() const
{
    // An image 100 pixels wide with an edge of 2 gives (100 + 4) × 15 = 1560.
    return static_cast<float>((image_.width() + 2 * edge_) * LayoutUnitsPerPixel);
}

void Canvas::setFontName(const QString &name)
{
    font_.setFamily(name);
}

void Canvas::setFontSize(float points)
{
    font_.setPointSizeF(points);
}

float Canvas::textWidth(const QString &text) const
{
    return static_cast<float>(QFontMetricsF(font_, &image_).horizontalAdvance(text));
}

float Canvas::textHeight() const
{
    return static_cast<float>(QFontMetricsF(font_, &image_).height());
}

void Canvas::setCurrentPosition(float x, float y)
{
    currentX_ = x;
    currentY_ = y;
}

void Canvas::print(const QString &text)
{
    {
        // The inner block ends the painter before touch(), so the change handler runs with no
        // painter active on the image.
        QPainter painter(&image_);
        painter.setFont(font_);
        painter.setPen(QColor(toRgb(fore_)));
        const QFontMetricsF metrics(font_, &image_);
        // drawText() takes the baseline, so the ascent is added to make the current position the
        // top of the line. Printing does not advance that position.
        painter.drawText(QPointF(currentX_, currentY_ + metrics.ascent()), text);
    }
    touch();
}

} // namespace draw
