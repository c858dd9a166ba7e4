#include "app/ControlPanel.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "draw/Fonts.h"
#include "pixels/Pixels.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/PlayToTheBanner.h"
#include "support/ScriptedRandom.h"
#include "widgets/SurfaceWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

namespace {

// The panel on the virtual board, played with the board window's keys as a person would:
// every key goes in through the main window and reaches the game only through the board's
// inputs.
struct Players
{
    board::VirtualBoard board;
    testsupport::ScriptedRandom random{11};
    std::unique_ptr<app::ControlPanel> ownPanel =
        std::make_unique<app::ControlPanel>(board, random, 11);
    app::ControlPanel &window = *ownPanel;
    // The windows' owner wires the two, shown or not.
    app::PanelWindows windows{std::move(ownPanel), std::make_unique<boardwindow::BoardView>(board)};
    std::map<int, bool> down;

    void hold(Qt::Key key, bool held)
    {
        if (down[key] == held)
            return;
        down[key] = held;
        if (held)
            QTest::keyPress(&window, key);
        else
            QTest::keyRelease(&window, key);
    }
    void click(const char *control)
    {
        window.findChild<QPushButton *>(QLatin1String(control))->click();
    }
    QString label(const char *name) { return window.findChild<QLabel *>(name)->text(); }
};

} // namespace

class VirtualGameTest : public QObject
{
    Q_OBJECT

private slots:
    // Fonts as the program sets them up, so the banner's font is the same on every machine.
    void initTestCase() { draw::installFontSubstitutes(); }
    void wholeGamePlayedWithTheKeys();
};

// The left player follows the ball with W and S and serves with G; the right player holds
// L and leaves the paddle at the bottom. The game runs from "Pong starten >>" to the
// winner's banner.
void VirtualGameTest::wholeGamePlayedWithTheKeys()
{
    Players players;
    players.click("Command1"); // Verbindung herstellen
    players.click("Command6"); // Pong starten >>
    QVERIFY(testsupport::named<platform::PreciseTimer>(players.window, "Timer3").isEnabled());

    const game::Game &game = players.window.game();
    int serves = 0;
    int returns = 0; // balls the left paddle sent back
    testsupport::playToTheBanner(
        testsupport::named<platform::PreciseTimer>(players.window, "Timer3"), [&] {
            const game::GameState &s = game.state();
            const float ball = s.BallY + static_cast<float>(s.BallHeight) / 2;
            const float paddle = static_cast<float>(s.PaddleLeftY + s.PaddleHeight / 2);
            players.hold(Qt::Key_W, ball < paddle - 20);
            players.hold(Qt::Key_S, ball > paddle + 20);
            const bool serve = s.AwaitServe == 1 && !players.down[Qt::Key_G];
            serves += serve ? 1 : 0;
            players.hold(Qt::Key_G, serve);
            players.hold(Qt::Key_L, true);
            const bool towardsLeft = s.AwaitServe == 0 && s.BallDX < 0;
            emit testsupport::named<platform::PreciseTimer>(players.window, "Timer3").timeout();
            returns += towardsLeft && game.state().AwaitServe == 0 && game.state().BallDX > 0;
        });

    QVERIFY2(!testsupport::named<platform::PreciseTimer>(players.window, "Timer3").isEnabled(),
             "the game did not end");
    const game::GameState &end = game.state();
    QCOMPARE(end.ScoreLeft, 10);
    QVERIFY(end.ScoreRight < 10);
    QCOMPARE(serves, end.ScoreLeft + end.ScoreRight);
    QCOMPARE(players.label("Label2"), QString("10"));
    QCOMPARE(players.label("Label3"), QString::number(end.ScoreRight));
    // The paddles answered their keys.
    QVERIFY(returns > 0);
    QVERIFY(end.PaddleRightY >= game.FieldSize() - end.PaddleHeight);

    // The banner alone, green, the width of the left player's text and centred.
    const draw::Canvas &field =
        testsupport::named<widgets::SurfaceWidget>(players.window, "Picture2").canvas();
    QVERIFY(testsupport::onlyTheBanner(field));
    const QRect banner = testsupport::inkBox(field);
    const int expected = qRound(field.textWidth(QStringLiteral("Linker Spieler gewinnt!")));
    QVERIFY2(banner.width() <= expected && banner.width() >= expected - 6,
             qPrintable(QStringLiteral("banner %1 px wide").arg(banner.width())));
    QVERIFY(qAbs(banner.center().x() - game.FieldSize() / 2) <= 3);
    QVERIFY(qAbs(banner.center().y() - game.FieldSize() / 2) <= 6);
}

QTEST_MAIN(VirtualGameTest)
#include "tst_virtualgame.moc"
