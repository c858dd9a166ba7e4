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

QList<QRect> groups(const draw::Canvas &canvas, const std::function<bool(QRgb)> &member)
{
    const QImage &image = canvas.image();
    const int width = image.width();
    std::vector<bool> taken(static_cast<std::size_t>(width) *
                            static_cast<std::size_t>(image.height()));
    const auto index = [&](QPoint p) {
        return static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(p.x());
    };
    const auto joins = [&](QPoint p) {
        return image.rect().contains(p) && !taken[index(p)] && member(image.pixel(p));
    };
    QList<QRect> found;
    forEachPixel(canvas, [&](int x, int y, QRgb) {
        const QPoint start(x, y);
        if (!joins(start))
            return;
        taken[index(start)] = true;
        QRect box(start, start);
        std::vector<QPoint> open{start};
        while (!open.empty()) {
            const QPoint p = open.back();
            open.pop_back();
            box |= QRect(p, p);
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                if (joins(p + step)) {
                    taken[index(p + step)] = true;
                    open.push_back(p + step);
                }
            }
        }
        found << box;
    });
    return found;
}

bool onlyShadesOfGreen(const draw::Canvas &canvas)
{
    bool only = true;
    forEachPixel(canvas, [&](int, int, QRgb pixel) {
        only = only && qRed(pixel) == 0 && qBlue(pixel) == 0;
    });
    return only;
}

} // namespace testsupport
