#include "draw/Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace draw {

namespace {

// 96 dots per inch, so point sizes come out as on a standard desktop.
constexpr int DotsPerMeter = 3780;

// More drawing without a clear than any client does (the game clears every frame, the light
// run's strips cover their predecessors); beyond it the picture so far is kept as pixels.
constexpr std::size_t MaxMarks = 8192;

// First device pixel whose centre is at or right of the device coordinate, clamped to
// [0, limit].
int edgeIndex(double coordinate, int limit)
{
    const double c = std::ceil(coordinate - 0.5);
    if (std::isnan(c))
        return 0;
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(limit)));
}

// Device pixels across a logical length: those whose centres lie inside it, as for a box.
int deviceLength(int logical, double ratio)
{
    return std::max(0, static_cast<int>(std::ceil(logical * ratio - 0.5)));
}

// Measures text at 96 dots per inch, whatever the ratio, so that sizes stay logical.
const QImage &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(DotsPerMeter);
        image.setDotsPerMeterY(DotsPerMeter);
        return image;
    }();
    return device;
}

QImage deviceImage(int width, int height, double ratio)
{
    QImage image(deviceLength(width, ratio), deviceLength(height, ratio), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

Canvas::Canvas(int width, int height, int edge, Colour back, Colour fore, double ratio)
    : width_(width), height_(height), edge_(edge), ratio_(ratio),
      image_(deviceImage(width, height, ratio)), back_(back), fore_(fore), defaultBack_(back),
      defaultFore_(fore)
{
    image_.fill(toRgb(back_));
}

void Canvas::fillBox(float x1, float y1, float x2, float y2, Colour colour)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const Mark mark{Mark::Kind::Box, inkOf(colour), colour, x1, y1, x2, y2, 0};
    const bool drawn =
        edgeIndex(x1 * ratio_, image_.width()) < edgeIndex(x2 * ratio_, image_.width()) &&
        edgeIndex(y1 * ratio_, image_.height()) < edgeIndex(y2 * ratio_, image_.height());
    // One too small for the pixels of this ratio may show at another.
    const bool shows =
        x1 < x2 && y1 < y2 && x2 > 0 && y2 > 0 && x1 < scaleWidth() && y1 < scaleHeight();
    if (!drawn && !shows)
        return;
    draw(mark);
    record(mark);
    if (drawn)
        touch();
}

void Canvas::setPoint(float x, float y, Colour colour)
{
    // NaN fails every comparison and is dropped with the rest.
    if (!(x >= 0 && x < scaleWidth() && y >= 0 && y < scaleHeight()))
        return;
    const Mark mark{Mark::Kind::Point, inkOf(colour), colour, x, y, x, y, 0};
    draw(mark);
    record(mark);
    touch();
}

void Canvas::clear()
{
    forget();
    image_.fill(toRgb(back_));
    touch();
}

void Canvas::setBackColour(Colour colour)
{
    back_ = colour;
    ownBack_ = true;
    clear();
}

void Canvas::setForeColour(Colour colour)
{
    fore_ = colour;
    ownFore_ = true;
}

void Canvas::setDefaultColours(Colour back, Colour fore)
{
    if (back == defaultBack_ && fore == defaultFore_)
        return;
    defaultBack_ = back;
    defaultFore_ = fore;
    if (!ownBack_)
        back_ = back;
    if (!ownFore_)
        fore_ = fore;
    redraw();
}

float Canvas::outerWidth() const
{
    return static_cast<float>((width_ + 2 * edge_) * LayoutUnitsPerPixel);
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
    return static_cast<float>(QFontMetricsF(font_, &measuringDevice()).horizontalAdvance(text));
}

float Canvas::textHeight() const
{
    return static_cast<float>(QFontMetricsF(font_, &measuringDevice()).height());
}

void Canvas::setCurrentPosition(float x, float y)
{
    currentX_ = x;
    currentY_ = y;
}

void Canvas::print(const QString &text)
{
    const qreal ascent = QFontMetricsF(font_, &measuringDevice()).ascent();
    texts_.push_back(Text{text, font_, QPointF(currentX_, currentY_ + ascent)});
    const Mark mark{
        Mark::Kind::Text, inkOf(fore_), fore_,     currentX_,
        currentY_,        currentX_,    currentY_, static_cast<std::uint32_t>(texts_.size() - 1)};
    draw(mark);
    record(mark);
    touch();
}

void Canvas::setDevicePixelRatio(double ratio)
{
    if (ratio == ratio_ || !(ratio > 0))
        return;
    ratio_ = ratio;
    redraw();
}

Canvas::Ink Canvas::inkOf(Colour colour) const
{
    // Drawn in a colour of the window's while it was the canvas's own: it follows the window
    // from now on.
    if (!ownBack_ && colour == defaultBack_)
        return Ink::Back;
    if (!ownFore_ && colour == defaultFore_)
        return Ink::Fore;
    return Ink::Own;
}

Colour Canvas::colourOf(const Mark &mark) const
{
    switch (mark.ink) {
    case Ink::Back:
        return defaultBack_;
    case Ink::Fore:
        return defaultFore_;
    case Ink::Own:
        break;
    }
    return mark.colour;
}

void Canvas::record(const Mark &mark)
{
    if (mark.kind == Mark::Kind::Box) {
        if (mark.x1 <= 0 && mark.y1 <= 0 && mark.x2 >= scaleWidth() && mark.y2 >= scaleHeight()) {
            // Covers everything before it, at any ratio.
            forget();
        } else {
            // Covers the boxes inside it at any ratio, as the pixels' edges follow the
            // coordinates' order: a growing strip is one box, not one for each step.
            std::erase_if(marks_, [&](const Mark &m) {
                return m.kind == Mark::Kind::Box && m.x1 >= mark.x1 && m.x2 <= mark.x2 &&
                       m.y1 >= mark.y1 && m.y2 <= mark.y2;
            });
        }
    }
    if (marks_.size() >= MaxMarks) {
        forget();
        flattened_ = image_;
        return;
    }
    marks_.push_back(mark);
}

void Canvas::forget()
{
    marks_.clear();
    texts_.clear();
    flattened_ = QImage();
}

void Canvas::draw(const Mark &mark)
{
    const QRgb rgb = toRgb(colourOf(mark));
    switch (mark.kind) {
    case Mark::Kind::Box: {
        const int left = edgeIndex(mark.x1 * ratio_, image_.width());
        const int right = edgeIndex(mark.x2 * ratio_, image_.width());
        const int top = edgeIndex(mark.y1 * ratio_, image_.height());
        const int bottom = edgeIndex(mark.y2 * ratio_, image_.height());
        for (int y = top; y < bottom; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
            std::fill(line + left, line + right, rgb);
        }
        break;
    }
    case Mark::Kind::Point: {
        // A square of whole device pixels centred on the logical pixel, kept inside the
        // image so that one at the edge is not cut smaller; at ratio 1, the pixel itself.
        const int size = std::max(1, static_cast<int>(std::lround(ratio_)));
        if (image_.width() < size || image_.height() < size)
            return;
        const double offset = (ratio_ - size) / 2;
        const auto place = [&](float logical, int limit) {
            const double corner = std::floor(logical * ratio_ + offset);
            return static_cast<int>(std::clamp(corner, 0.0, static_cast<double>(limit - size)));
        };
        const int left = place(mark.x1, image_.width());
        const int top = place(mark.y1, image_.height());
        for (int y = top; y < top + size; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
            std::fill(line + left, line + left + size, rgb);
        }
        break;
    }
    case Mark::Kind::Text: {
        const Text &text = texts_[mark.text];
        QPainter painter(&image_);
        painter.setFont(text.font);
        painter.setPen(QColor(rgb));
        painter.drawText(text.baseline, text.text);
        break;
    }
    }
}

void Canvas::redraw()
{
    const QImage before = flattened_;
    image_ = deviceImage(width_, height_, ratio_);
    image_.fill(toRgb(back_));
    if (!before.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(QRectF(0, 0, width_, height_), before);
        flattened_ = image_;
    }
    for (const Mark &mark : marks_)
        draw(mark);
    touch();
}

} // namespace draw
