// The game played in the real window: the start button, Timer3's ticks, the score labels
// and Picture2, with a recording board supplying the inputs.

#include "app/ControlPanel.h"
#include "common/Random.h"
#include "draw/Fonts.h"
#include "game/Game.h"
#include "pixels/Pixels.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/PlayToTheBanner.h"
#include "support/RecordingBoard.h"
#include "support/Try.h"
#include "widgets/SurfaceWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace game;
using testsupport::countPixels;

namespace {

// Serves whenever the ball waits and keeps both paddles away from the ball, so that every
// rally ends in a point.
std::int32_t dodgingInputs(const GameState &s, int fieldSize)
{
    const bool ballHigh = static_cast<double>(s.BallY) + 4 < fieldSize / 2.0;
    return InputServe | (ballHigh ? InputLeftDown | InputRightDown : InputLeftUp | InputRightUp);
}

} // namespace

class GameWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { draw::installFontSubstitutes(); }
    void aWholeGameIsPlayedThroughTheWindow();
    void timer3DrivesTheGame();
};

void GameWindowTest::aWholeGameIsPlayedThroughTheWindow()
{
    testsupport::RecordingBoard board;
    common::StdRandom random;
    app::ControlPanel window(board, random, 42);
    auto *start = window.findChild<QPushButton *>(QStringLiteral("Command6"));
    auto *label2 = window.findChild<QLabel *>(QStringLiteral("Label2"));
    auto *label3 = window.findChild<QLabel *>(QStringLiteral("Label3"));
    QVERIFY(start && label2 && label3);
    const Game &game = window.game();
    const draw::Canvas &field =
        testsupport::named<widgets::SurfaceWidget>(window, "Picture2").canvas();
    platform::PreciseTimer &timer3 = testsupport::named<platform::PreciseTimer>(window, "Timer3");

    QVERIFY(!timer3.isEnabled());
    start->click();
    QVERIFY(timer3.isEnabled());
    QCOMPARE(game.state().AwaitServe, 1);

    // The paddles follow inputs 2 and 5 (down from the top) ...
    board.inputs = InputLeftDown | InputRightDown;
    emit timer3.timeout();
    QCOMPARE(game.state().PaddleLeftY, 2);
    QCOMPARE(game.state().PaddleRightY, 2);
    // ... and inputs 1 and 4 (up again); nothing was served.
    board.inputs = InputLeftUp | InputRightUp;
    emit timer3.timeout();
    QCOMPARE(game.state().PaddleLeftY, 0);
    QCOMPARE(game.state().PaddleRightY, 0);
    QCOMPARE(game.state().AwaitServe, 1);
    QCOMPARE(countPixels(field, draw::Red), 10 * 110);
    QCOMPARE(countPixels(field, draw::Yellow), 10 * 110);

    // Play to the end, noting every caption the score labels show.
    QStringList left{label2->text()};
    QStringList right{label3->text()};
    const int ticks = 2 + testsupport::playToTheBanner(timer3, [&] {
                          board.inputs = dodgingInputs(game.state(), game.FieldSize());
                          emit timer3.timeout();
                          if (label2->text() != left.last())
                              left << label2->text();
                          if (label3->text() != right.last())
                              right << label3->text();
                      });
    QVERIFY2(!timer3.isEnabled(), "the game did not end");
    QCOMPARE(board.calls.count(QStringLiteral("ReadAllDigital")), ticks);

    // Each label counts up one point at a time; the winner's reaches 10.
    const auto counted = [](const QStringList &shown) {
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i] != QString::number(i))
                return false;
        return true;
    };
    QVERIFY2(counted(left), qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY2(counted(right), qPrintable(right.join(QLatin1Char(' '))));
    QVERIFY(left.last() == QLatin1String("10") || right.last() == QLatin1String("10"));
    QVERIFY(left.size() + right.size() > 11);

    // The banner stands alone: green text, no paddles, ball or stars; further timer events
    // do not come.
    QVERIFY(countPixels(field, draw::Green) > 100);
    QVERIFY(testsupport::onlyTheBanner(field));

    // A new game: the scores restart but the labels keep the last result until a point.
    const QString leftLast = label2->text();
    const QString rightLast = label3->text();
    start->click();
    QVERIFY(timer3.isEnabled());
    QCOMPARE(game.state().ScoreLeft, 0);
    QCOMPARE(game.state().ScoreRight, 0);
    QCOMPARE(label2->text(), leftLast);
    QCOMPARE(label3->text(), rightLast);
    board.inputs = 0;
    emit timer3.timeout();
    // The banner is gone; the waiting ball is drawn (at most 8 × 8, it may be cut off).
    QVERIFY(countPixels(field, draw::Green) <= 64);
    QVERIFY(countPixels(field, draw::Red) > 0);
}

void GameWindowTest::timer3DrivesTheGame()
{
    testsupport::RecordingBoard board;
    common::StdRandom random;
    app::ControlPanel window(board, random, 7);
    testsupport::named<QPushButton>(window, "Command6").click();
    QCOMPARE(testsupport::named<platform::PreciseTimer>(window, "Timer3").interval(), 10);
    // Real ticks from the event loop, one board read each.
    TRY_VERIFY(board.calls.count(QStringLiteral("ReadAllDigital")) >= 3);
    QVERIFY(countPixels(testsupport::named<widgets::SurfaceWidget>(window, "Picture2").canvas(),
                        draw::Green) > 0);
}

QTEST_MAIN(GameWindowTest)
#include "tst_game_window.moc"
