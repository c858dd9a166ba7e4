// Where the panel's windows go: the main window centred with its frame, the board window
// beside it.
#include "widgets/Placement.h"

#include <QTest>

namespace placement = widgets::placement;

// Pure geometry checks: each _data() function fills a table, and the test of the same name runs
// once per row. Sizes, frames and screens are passed in as plain values, so no window is opened.
class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void centredFramePosition_data();
    void centredFramePosition();
    void placedBesideTheMainWindow_data();
    void placedBesideTheMainWindow();
};

void PlacementTest::centredFramePosition_data()
{
    // Column names and types must match the QFETCH lines in the test, or the fetch fails at run
    // time.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    // The client is the panel's 729 × 489.
    QTest::newRow("no frame") << QMargins() << QRect(0, 0, 1280, 1024) << QPoint(275, 267);
    // The title bar counts: centring the client alone left the window 10 px low.
    QTest::newRow("openbox: 1 px border, 20 px title bar")
        << QMargins(1, 21, 1, 1) << QRect(0, 0, 1280, 1024) << QPoint(274, 256);
    // The screen's origin is added after centring: (1920 - 731) / 2 = 594 and (1048 - 511) / 2 =
    // 268, halves dropped.
    QTest::newRow("second screen, below a 32 px panel")
        << QMargins(1, 21, 1, 1) << QRect(1280, 32, 1920, 1048) << QPoint(1280 + 594, 32 + 268);
    // The framed height of 511 exceeds 480, so centring would give a negative y; the top edge is
    // held at 0 instead.
    QTest::newRow("screen lower than the window: title bar kept on it")
        << QMargins(1, 21, 1, 1) << QRect(0, 0, 800, 480) << QPoint(34, 0);
}

void PlacementTest::centredFramePosition()
{
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QCOMPARE(placement::centredFramePosition(QSize(729, 489), frame, available), position);
}

void PlacementTest::placedBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("mainAfter");
    QTest::addColumn<QPoint>("board");

    const QSize board(218, 218);
    QTest::newRow("room on the right") << QRect(275, 267, 729, 489) << QRect(0, 0, 1280, 1024)
                                       << QPoint(275, 267) << QPoint(275 + 729 + 12, 267);
    // On the right the board would end at 500 + 729 + 12 + 218 = 1459, past 1280.
    QTest::newRow("room on the left only") << QRect(500, 100, 729, 489) << QRect(0, 0, 1280, 1024)
                                           << QPoint(500, 100) << QPoint(500 - 12 - 218, 100);
    // 959 is both widths plus the 12 px gap; the pair ends flush with the right edge.
    QTest::newRow("no room on either side: both move")
        << QRect(100, 50, 729, 489) << QRect(0, 0, 1024, 768) << QPoint(1024 - 959, 50)
        << QPoint(1024 - 218, 50);
    // 959 does not fit in 800: the main window stays at the left edge and the board runs past the
    // right one.
    QTest::newRow("screen narrower than both")
        << QRect(0, 0, 729, 489) << QRect(0, 0, 800, 600) << QPoint(0, 0) << QPoint(729 + 12, 0);
    // Only the board's y is limited, to 806; the main window keeps its 900.
    QTest::newRow("main window low on the screen: board window kept on it")
        << QRect(275, 900, 729, 489) << QRect(0, 0, 1280, 1024) << QPoint(275, 900)
        << QPoint(1016, 1024 - 218);
}

void PlacementTest::placedBesideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QRect, screen);
    QFETCH(QPoint, mainAfter);
    QFETCH(QPoint, board);

    // The expected positions in the rows hold only for this 218 px board size.
    const placement::SideBySide placement =
        placement::besideMainWindow(main, QSize(218, 218), screen);
    QCOMPARE(placement.main, mainAfter);
    QCOMPARE(placement.board, board);
}

QTEST_APPLESS_MAIN(PlacementTest)
#include "tst_placement.moc"
