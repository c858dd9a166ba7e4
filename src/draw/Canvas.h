#pragma once

#include "draw/Colour.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace draw {

// The retained drawing area of a surface: everything drawn stays until it is drawn over or
// cleared. Coordinates are logical pixels from the top-left corner of the drawing area;
// drawing beyond the edges is clipped.
//
// The picture is held at the screen's device pixel ratio: at 1.5 the image has 1.5 device
// pixels for each logical one, and text is drawn at that resolution. What was drawn is kept
// as a list of the drawing operations, so that a new ratio or new default colours draw it
// afresh rather than stretching the old pixels.
//
// A box covers the device pixels whose centres lie inside it, its near edges included and its
// far edges not: (0, 0) to (3, 2) is 3 × 2 pixels at ratio 1, 6 × 4 at ratio 2. Boxes that
// share an edge so meet without a gap or an overlap at every ratio. A point is a square of
// whole device pixels, the same size wherever it falls (one pixel at ratio 1, round(ratio)
// pixels across above), placed where its logical pixel lies; at ratio 1 it sets the pixel
// it falls in.
class Canvas
{
public:
    // Layout units per pixel: what an outer width is measured in.
    static constexpr int LayoutUnitsPerPixel = 15;

    // width × height logical pixels, drawn at the given device pixel ratio.
    Canvas(int width, int height, int edge, Colour back, Colour fore, double ratio = 1);

    void fillBox(float x1, float y1, float x2, float y2, Colour colour);
    void fillBoxFore(float x1, float y1, float x2, float y2) { fillBox(x1, y1, x2, y2, fore_); }
    void setPoint(float x, float y, Colour colour);
    void clear();

    Colour backColour() const { return back_; }
    // Also clears the area to the new colour.
    void setBackColour(Colour colour);
    Colour foreColour() const { return fore_; }
    void setForeColour(Colour colour);
    // The colours of the surrounding window (its palette), which the canvas keeps until it is
    // given colours of its own. A change redraws what was drawn in the old ones in the new.
    void setDefaultColours(Colour back, Colour fore);

    float scaleWidth() const { return static_cast<float>(width_); }
    float scaleHeight() const { return static_cast<float>(height_); }
    // The surface's outer width, sunken edge included, in layout units.
    float outerWidth() const;

    void setFontName(const QString &name);
    void setFontSize(float points);
    const QFont &font() const { return font_; }
    // Sizes in logical pixels, the same at every ratio.
    float textWidth(const QString &text) const;
    // The height of a line in the current font, the same for every text: print() draws one
    // line, whatever the text holds.
    float textHeight() const;

    void setCurrentPosition(float x, float y);
    // Draws the text in the current font and fore colour, top-left at the current position.
    void print(const QString &text);

    double devicePixelRatio() const { return ratio_; }
    // Draws everything again at the new ratio.
    void setDevicePixelRatio(double ratio);

    // In device pixels, with the ratio set on it.
    const QImage &image() const { return image_; }
    // A device pixel of the image (at ratio 1, the surface's pixel).
    Colour pixel(int x, int y) const { return fromRgb(image_.pixel(x, y)); }

    // Called once when the image changes after having been taken as shown; the widget uses
    // it to schedule a repaint without being told of every single drawing operation.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    void markShown() { dirty_ = false; }
    bool isDirty() const { return dirty_; }

private:
    // Which colour a mark takes when it is drawn again: its own, or one of the default
    // colours, which may have changed since.
    enum class Ink : std::uint8_t
    {
        Own,
        Back,
        Fore
    };

    // One drawing operation as it was asked for, in logical pixels.
    struct Mark
    {
        enum class Kind : std::uint8_t
        {
            Box,
            Point,
            Text
        };
        Kind kind;
        Ink ink;
        Colour colour;
        float x1, y1, x2, y2;
        std::uint32_t text; // index into texts_
    };

    struct Text
    {
        QString text;
        QFont font;
        QPointF baseline;
    };

    Ink inkOf(Colour colour) const;
    Colour colourOf(const Mark &mark) const;
    void record(const Mark &mark);
    void forget();
    void draw(const Mark &mark);
    void redraw();
    void touch()
    {
        if (!dirty_) {
            dirty_ = true;
            if (changed_)
                changed_();
        }
    }

    int width_;
    int height_;
    int edge_;
    double ratio_;
    QImage image_;
    Colour back_;
    Colour fore_;
    Colour defaultBack_;
    Colour defaultFore_;
    bool ownBack_ = false;
    bool ownFore_ = false;
    QFont font_;
    float currentX_ = 0;
    float currentY_ = 0;
    // Drawn since the last clear, in order; what came before them is `flattened_`, when the
    // list grew too long to keep (a null image: the back colour alone).
    std::vector<Mark> marks_;
    std::vector<Text> texts_;
    QImage flattened_;
    bool dirty_ = false;
    std::function<void()> changed_;
};

} // namespace draw
