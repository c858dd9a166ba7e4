/*
 * Measures what was drawn on a canvas by scanning its image pixel by pixel, so tests can check
 * counts, extents and separate shapes. The scans share forEachPixel, which reads each row as QRgb
 * values, so the image must hold 32-bit pixels. Colours are matched exactly, alpha included: a
 * blended edge pixel counts as neither the ink's colour nor the background.
 */
#include "pixels/Pixels.h"

#include <QImage>
#include <algorithm>
#include <vector>

namespace testsupport {

namespace {

// Calls `visit` with every pixel of the canvas as a QRgb, row by row.
template <typename Visit> void forEachPixel(const draw::Canvas &canvas, Visit visit)
{
    const QImage &image = canvas.image();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            visit(x, y, line[x]);
    }
}

} // namespace

int countPixels(const draw::Canvas &canvas, draw::Colour colour)
{
    const QRgb rgb = draw::toRgb(colour);
    int n = 0;
    forEachPixel(canvas, [&](int, int, QRgb pixel) { n += pixel == rgb; });
    return n;
}

QRect inkBox(const draw::Canvas &canvas, draw::Colour back)
{
    const QRgb rgb = draw::toRgb(back);
    // The limits start inside out, so the first differing pixel sets all four; `right` still at -1
    // means there was none. Both corners belong to the box: columns 2 to 4 give a width of 3.
    int left = canvas.image().width(), top = canvas.image().height(), right = -1, bottom = -1;
    forEachPixel(canvas, [&](int x, int y, QRgb pixel) {
        if (pixel != rgb) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    });
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Flood fill over the four direct neighbours, so pixels touching only at a corner fall into
// separate groups. Boxes come in the order in which the row by row scan meets each group's first
// pixel. The explicit stack keeps a large group from deep recursion.
QList<QRect> groups(const draw::Canvas &canvas, const std::function<bool(QRgb)> &member)
{
    const QImage &image = canvas.image();
    const int width = image.width();
    const int height = image.height();
    // Members not yet in a group, one pass over the pixels; then each group grown from its
    // first pixel.
    std::vector<bool> open(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto index = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    };
    forEachPixel(canvas, [&](int x, int y, QRgb pixel) { open[index(x, y)] = member(pixel); });
    QList<QRect> found;
    std::vector<QPoint> next;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!open[index(x, y)])
                continue;
            open[index(x, y)] = false;
            QRect box(x, y, 1, 1);
            next.assign(1, QPoint(x, y));
            while (!next.empty()) {
                const QPoint p = next.back();
                next.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint q :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (q.x() >= 0 && q.x() < width && q.y() >= 0 && q.y() < height &&
                        open[index(q.x(), q.y())]) {
                        // Cleared when pushed, not when popped, so a pixel reached from several
                        // neighbours is stacked only once.
                        open[index(q.x(), q.y())] = false;
                        next.push_back(q);
                    }
                }
            }
            found << box;
        }
    }
    return found;
}

// Black passes too, as does an image without pixels; alpha is not looked at.
bool onlyShadesOfGreen(const draw::Canvas &canvas)
{
    bool only = true;
    forEachPixel(canvas, [&](int, int, QRgb pixel) {
        only = only && qRed(pixel) == 0 && qBlue(pixel) == 0;
    });
    return only;
}

} // namespace testsupport
