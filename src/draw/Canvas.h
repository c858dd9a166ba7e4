#pragma once

#include "draw/Colour.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

namespace draw {

// The retained drawing area of a surface: everything drawn stays in an off-screen image
// until it is drawn over or cleared. Coordinates are pixels from the top-left corner of
// the drawing area; drawing beyond the edges is clipped.
//
// A box covers the pixels whose centres lie inside it, its near edges included and its far
// edges not: (0, 0) to (3, 2) is 3 × 2 pixels. A point sets the pixel it falls in.
class Canvas
{
public:
    // Layout units per pixel: what an outer width is measured in.
    static constexpr int LayoutUnitsPerPixel = 15;

    Canvas(int width, int height, int edge, Colour back, Colour fore);

    void fillBox(float x1, float y1, float x2, float y2, Colour colour);
    void fillBoxFore(float x1, float y1, float x2, float y2) { fillBox(x1, y1, x2, y2, fore_); }
    void setPoint(float x, float y, Colour colour);
    void clear();

    Colour backColour() const { return back_; }
    // Also clears the area to the new colour.
    void setBackColour(Colour colour);
    Colour foreColour() const { return fore_; }
    void setForeColour(Colour colour) { fore_ = colour; }

    float scaleWidth() const { return static_cast<float>(image_.width()); }
    float scaleHeight() const { return static_cast<float>(image_.height()); }
    // The surface's outer width, sunken edge included, in layout units.
    float outerWidth() const;

    QString fontName() const { return font_.family(); }
    void setFontName(const QString &name);
    float fontSize() const { return static_cast<float>(font_.pointSizeF()); }
    void setFontSize(float points);
    const QFont &font() const { return font_; }
    float textWidth(const QString &text) const;
    // The height of a line in the current font, the same for every text: print() draws one
    // line, whatever the text holds.
    float textHeight() const;

    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setCurrentPosition(float x, float y);
    // Draws the text in the current font and fore colour, top-left at the current position.
    void print(const QString &text);

    const QImage &image() const { return image_; }
    Colour pixel(int x, int y) const { return fromRgb(image_.pixel(x, y)); }

    // Called once when the image changes after having been taken as shown; the widget uses
    // it to schedule a repaint without being told of every single drawing operation.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    void markShown() { dirty_ = false; }
    bool isDirty() const { return dirty_; }

private:
    void touch()
    {
        if (!dirty_) {
            dirty_ = true;
            if (changed_)
                changed_();
        }
    }

    QImage image_;
    int edge_;
    Colour back_;
    Colour fore_;
    QFont font_;
    float currentX_ = 0;
    float currentY_ = 0;
    bool dirty_ = false;
    std::function<void()> changed_;
};

} // namespace draw
