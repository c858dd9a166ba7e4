// Finds the panel's two windows in a picture of the whole screen: the main window's content
// and the virtual board window's, each exactly as the panel draws it, and neither covering
// the other.
//
// Usage: k8055_find_panel PICTURE. Run offscreen: it builds the panel as `--virtual` starts
// it, draws each window alone, and looks for those drawings in the picture. Only the game
// field is left out of the comparison: its stars are random in every run.
// Exit status 0 when both are found whole and apart, 1 when not, 2 on a usage error.

#include "app/Application.h"
#include "app/ControlPanel.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "common/Random.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Where `part` lies in `picture`, pixel for pixel except within `ignored` (in the part's
// coordinates): every such place.
std::vector<QPoint> find(const QImage &picture, const QImage &part, const QRegion &ignored)
{
    // Its busiest row first: most places in the picture differ there at once.
    std::vector<int> rows(static_cast<std::size_t>(part.height()));
    std::vector<int> changes(rows.size());
    for (int y = 0; y < part.height(); ++y) {
        rows[static_cast<std::size_t>(y)] = y;
        const auto *line = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        for (int x = 1; x < part.width(); ++x)
            changes[static_cast<std::size_t>(y)] += line[x] != line[x - 1] ? 1 : 0;
    }
    std::stable_sort(rows.begin(), rows.end(), [&changes](int a, int b) {
        return changes[static_cast<std::size_t>(a)] > changes[static_cast<std::size_t>(b)];
    });
    std::vector<bool> compared(static_cast<std::size_t>(part.width() * part.height()));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            compared[static_cast<std::size_t>(y * part.width() + x)] =
                !ignored.contains(QPoint(x, y));

    std::vector<QPoint> found;
    for (int top = 0; top + part.height() <= picture.height(); ++top) {
        for (int left = 0; left + part.width() <= picture.width(); ++left) {
            bool same = true;
            for (auto row = rows.begin(); same && row != rows.end(); ++row) {
                const int y = *row;
                const auto *want = reinterpret_cast<const QRgb *>(part.constScanLine(y));
                const auto *have =
                    reinterpret_cast<const QRgb *>(picture.constScanLine(top + y)) + left;
                for (int x = 0; x < part.width(); ++x) {
                    if (((want[x] ^ have[x]) & 0xffffff) != 0 &&
                        compared[static_cast<std::size_t>(y * part.width() + x)]) {
                        same = false;
                        break;
                    }
                }
            }
            if (same)
                found.emplace_back(left, top);
        }
    }
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawn without a display, whichever the picture shows.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }

    board::VirtualBoard board;
    common::StdRandom random;
    app::ControlPanel window(board, random);
    boardwindow::BoardView boardView(board);

    const QImage mainPart = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage boardPart = boardView.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *field = window.findChild<QWidget *>(QStringLiteral("Picture2"));
    const QRegion fieldArea = field ? QRegion(field->geometry()) : QRegion();

    const std::vector<QPoint> mains = find(picture, mainPart, fieldArea);
    const std::vector<QPoint> boards = find(picture, boardPart, QRegion());
    std::printf("main window (%dx%d) found %zu time(s), board window (%dx%d) %zu time(s)\n",
                mainPart.width(), mainPart.height(), mains.size(), boardPart.width(),
                boardPart.height(), boards.size());
    if (mains.size() != 1 || boards.size() != 1)
        return 1;
    const QRect mainRect(mains.front(), mainPart.size());
    const QRect boardRect(boards.front(), boardPart.size());
    std::printf("main window at %d,%d, board window at %d,%d\n", mainRect.x(), mainRect.y(),
                boardRect.x(), boardRect.y());
    if (mainRect.intersects(boardRect)) {
        std::printf("the two overlap\n");
        return 1;
    }
    return 0;
}
