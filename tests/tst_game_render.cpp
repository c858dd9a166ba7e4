// What the game draws, read from the field's pixels: the star field, ball and paddles of
// every tick, and the winner's banner.

#include "draw/Fonts.h"
#include "tst_game_rig.h"

#include <QTest>

using namespace gametest;

Q_DECLARE_METATYPE(draw::Colour)

class GameRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { draw::installFontSubstitutes(); }
    void starBrightnessFollowsSpeed_data();
    void starBrightnessFollowsSpeed();
    void starsShowWhereTheyStoodAndWrapOnlyPastTheEdge();
    void playfieldShapesAndColours_data();
    void playfieldShapesAndColours();
    void laterShapesCoverEarlierOnes();
    void bannerNamesTheWinnerInTheMiddle_data();
    void bannerNamesTheWinnerInTheMiddle();
    void starsBallAndPaddlesKeepTheirSizesAtEveryRatio_data();
    void starsBallAndPaddlesKeepTheirSizesAtEveryRatio();
};

void GameRenderTest::starBrightnessFollowsSpeed_data()
{
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("level");

    // round(speed × 100), ties to even.
    QTest::newRow("slowest") << 0.55f << 55;
    QTest::newRow("1.125 rounds down to even") << 1.125f << 112;
    QTest::newRow("1.375 rounds up to even") << 1.375f << 138;
    QTest::newRow("fastest") << 2.5499999f << 255;
}

void GameRenderTest::starBrightnessFollowsSpeed()
{
    QFETCH(float, speed);
    QFETCH(int, level);

    GameRig rig;
    rig.game.setState(waiting());
    rig.game.stars().fill(game::Star{300.5f, 20.5f, speed});
    rig.tick(0);
    QCOMPARE(rig.field.pixel(300, 20), draw::grey(static_cast<std::uint8_t>(level)));
}

void GameRenderTest::starsShowWhereTheyStoodAndWrapOnlyPastTheEdge()
{
    GameRig rig;
    GameState s = waiting();
    s.PaddleLeftY = 0; // keeps the left edge clear below y 110
    rig.game.setState(s);
    rig.game.stars()[0] = game::Star{469, 300, 2};
    rig.random.script = {0.5f};

    rig.tick(0);
    QCOMPARE(rig.field.pixel(469, 300), draw::grey(200));
    // Exactly on the edge is not past it.
    QCOMPARE(rig.game.stars()[0].X, 471.0f);
    QCOMPARE(rig.game.stars()[0].Y, 300.0f);
    QCOMPARE(rig.random.draws, 0);

    // Drawn outside the visible pixels, then wrapped to the left at a new height.
    rig.tick(0);
    QCOMPARE(rig.count(draw::grey(200)), 0);
    QCOMPARE(rig.game.stars()[0].X, 0.0f);
    QCOMPARE(rig.game.stars()[0].Y, 235.5f);
    QCOMPARE(rig.game.stars()[0].Speed, 2.0f);
    QCOMPARE(rig.random.draws, 1);

    rig.tick(0);
    QCOMPARE(rig.field.pixel(0, 235), draw::grey(200));
    QCOMPARE(rig.count(draw::grey(200)), 1);
    QCOMPARE(rig.game.stars()[0].X, 2.0f);
}

void GameRenderTest::playfieldShapesAndColours_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<draw::Colour>("colour");

    // Ball at (100, 200), 8 × 8; left paddle at y 50, right paddle at y 300, 10 × 110 each.
    QTest::newRow("ball, top left") << 100 << 200 << draw::Green;
    QTest::newRow("ball, bottom right") << 107 << 207 << draw::Green;
    QTest::newRow("right of the ball") << 108 << 200 << draw::Black;
    QTest::newRow("below the ball") << 100 << 208 << draw::Black;
    QTest::newRow("left paddle, top left") << 0 << 50 << draw::Red;
    QTest::newRow("left paddle, bottom right") << 9 << 159 << draw::Red;
    QTest::newRow("above the left paddle") << 0 << 49 << draw::Black;
    QTest::newRow("right of the left paddle") << 10 << 50 << draw::Black;
    QTest::newRow("below the left paddle") << 0 << 160 << draw::Black;
    QTest::newRow("right paddle, top left") << 461 << 300 << draw::Yellow;
    QTest::newRow("right paddle, at the field's edge") << 470 << 409 << draw::Yellow;
    QTest::newRow("left of the right paddle") << 460 << 300 << draw::Black;
    QTest::newRow("below the right paddle") << 470 << 410 << draw::Black;
    QTest::newRow("the old picture is cleared") << 300 << 50 << draw::Black;
}

void GameRenderTest::playfieldShapesAndColours()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(draw::Colour, colour);

    GameRig rig;
    rig.field.fillBox(0, 0, 471, 471, draw::grey(255));
    GameState s = waiting();
    s.BallX = 100;
    s.BallY = 200;
    s.PaddleLeftY = 50;
    s.PaddleRightY = 300;
    rig.game.setState(s);
    rig.tick(0); // the waiting ball is drawn too
    QCOMPARE(rig.field.pixel(x, y), colour);
}

void GameRenderTest::laterShapesCoverEarlierOnes()
{
    GameRig rig;
    GameState s = waiting();
    s.BallX = 5; // half inside the left paddle
    s.BallY = 100;
    s.PaddleLeftY = 50;
    rig.game.setState(s);
    // Stars under the ball, half of them also under the paddle.
    rig.game.stars().fill(game::Star{11.5f, 101.5f, 1});
    for (std::size_t i = 0; i < rig.game.stars().size(); i += 2)
        rig.game.stars()[i].X = 8.5f;
    rig.tick(0);
    QCOMPARE(rig.field.pixel(5, 100), draw::Red);
    QCOMPARE(rig.field.pixel(10, 100), draw::Green);
    QCOMPARE(rig.field.pixel(8, 101), draw::Red);
    QCOMPARE(rig.field.pixel(11, 101), draw::Green);
    QCOMPARE(rig.count(draw::grey(100)), 0);
}

void GameRenderTest::bannerNamesTheWinnerInTheMiddle_data()
{
    QTest::addColumn<int>("fieldSize");
    QTest::addColumn<int>("scoreLeft");
    QTest::addColumn<int>("scoreRight");
    QTest::addColumn<bool>("leftScores");
    QTest::addColumn<QString>("text");

    const QString left = QStringLiteral("Linker Spieler gewinnt!");
    const QString right = QStringLiteral("Der rechte Spieler hat gewonnen!");
    QTest::newRow("left wins 10 to 9") << 471 << 9 << 9 << true << left;
    QTest::newRow("right wins 10 to 3") << 471 << 3 << 9 << false << right;
    QTest::newRow("equal scores name the right player") << 471 << 10 << 9 << false << right;
    QTest::newRow("wider than a small field: clipped both sides")
        << 300 << 2 << 9 << false << right;
}

void GameRenderTest::bannerNamesTheWinnerInTheMiddle()
{
    QFETCH(int, fieldSize);
    QFETCH(int, scoreLeft);
    QFETCH(int, scoreRight);
    QFETCH(bool, leftScores);
    QFETCH(QString, text);

    GameRig rig(fieldSize);
    scoreTheLastPoint(rig, fieldSize, leftScores, scoreLeft, scoreRight);

    QVERIFY(!rig.timer.isEnabled());
    QCOMPARE(rig.field.foreColour(), draw::Green);

    // Green text alone on black (shades of green where the glyphs are smoothed).
    QVERIFY(testsupport::onlyTheBanner(rig.field));
    const QRect ink = testsupport::inkBox(rig.field);

    // Which text, and how large: as wide as the text set in 22-point Tahoma (measured apart
    // from the field, whose font the game sets) and as tall as a line of it; where: the middle
    // of the field.
    draw::Canvas paper(1, 1, 0, draw::Black, draw::Green);
    paper.setFontName(QStringLiteral("Tahoma"));
    paper.setFontSize(22);
    const double width = std::min<double>(paper.textWidth(text), fieldSize);
    const double line = paper.textHeight();
    QVERIFY2(std::abs(ink.width() - width) <= 8,
             qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink.width()).arg(width)));
    QVERIFY2(ink.height() <= line && ink.height() >= line / 2,
             qPrintable(QStringLiteral("ink %1 px, line %2 px").arg(ink.height()).arg(line)));
    const double middle = (fieldSize - 1) / 2.0;
    QVERIFY(std::abs((ink.left() + ink.right()) / 2.0 - middle) <= 2);
    QVERIFY(std::abs((ink.top() + ink.bottom()) / 2.0 - middle) <= 5);
}

void GameRenderTest::starsBallAndPaddlesKeepTheirSizesAtEveryRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("starSize");
    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("125 %") << 1.25 << 1;
    QTest::newRow("150 %") << 1.5 << 2;
    QTest::newRow("200 %") << 2.0 << 2;
}

// On a field of device pixels: every star a square of one size on every tick as it drifts by
// fractions of a pixel, the ball 8 pixels across and the paddles 10 by 110, to the nearest
// device pixel.
void GameRenderTest::starsBallAndPaddlesKeepTheirSizesAtEveryRatio()
{
    QFETCH(double, ratio);
    QFETCH(int, starSize);

    GameRig rig(471, ratio);
    GameState s = waiting();
    s.BallX = 200.37f;
    s.BallY = 230.61f;
    rig.game.setState(s);
    // Two stars a row, rows 2.3 pixels apart above and below the paddles and the ball, none
    // reaching another or an edge in the ticks below.
    for (std::size_t i = 0; i < rig.game.stars().size(); ++i) {
        const auto row = static_cast<float>(i / 2);
        const float y = row < 72 ? 5.37f + row * 2.3f : 300.21f + (row - 72) * 2.3f;
        const float x = i % 2 == 0 ? 15.13f : 230.71f;
        rig.game.stars()[i] = game::Star{x, y, 0.55f + static_cast<float>(i % 20) * 0.1f};
    }
    const auto grey = [](QRgb p) {
        return qRed(p) > 0 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
    };
    const auto colour = [](draw::Colour c) { return [c](QRgb p) { return p == draw::toRgb(c); }; };
    for (int tick = 0; tick < 30; ++tick) {
        rig.tick(0);
        const QList<QRect> stars = testsupport::groups(rig.field, grey);
        QCOMPARE(stars.size(), 200);
        for (const QRect &star : stars)
            QVERIFY2(star.size() == QSize(starSize, starSize),
                     qPrintable(QStringLiteral("tick %1: a star of %2 × %3 at (%4, %5)")
                                    .arg(tick)
                                    .arg(star.width())
                                    .arg(star.height())
                                    .arg(star.left())
                                    .arg(star.top())));
    }
    const QList<QRect> ball = testsupport::groups(rig.field, colour(draw::Green));
    QCOMPARE(ball.size(), 1);
    QCOMPARE(ball[0].size(), QSize(qRound(8 * ratio), qRound(8 * ratio)));
    for (const draw::Colour paddle : {draw::Red, draw::Yellow}) {
        const QList<QRect> shape = testsupport::groups(rig.field, colour(paddle));
        QCOMPARE(shape.size(), 1);
        QVERIFY(std::abs(shape[0].width() - 10 * ratio) < 1);
        QVERIFY(std::abs(shape[0].height() - 110 * ratio) < 1);
    }
    // The right paddle reaches the field's edge.
    QCOMPARE(testsupport::groups(rig.field, colour(draw::Yellow))[0].right(),
             rig.field.image().width() - 1);
}

QTEST_MAIN(GameRenderTest)
#include "tst_game_render.moc"
