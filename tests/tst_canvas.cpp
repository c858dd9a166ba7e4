#include "draw/Canvas.h"
#include "draw/Fonts.h"
#include "pixels/Pixels.h"

#include <QTest>
#include <cmath>
#include <memory>

using draw::Canvas;
using draw::Colour;
using testsupport::countPixels;

namespace {

// The pixels of one image row as a compact string: '.' back colour, '#' anything else.
QString row(const Canvas &canvas, int y)
{
    QString s;
    for (int x = 0; x < canvas.image().width(); ++x)
        s += canvas.pixel(x, y) == canvas.backColour() ? QLatin1Char('.') : QLatin1Char('#');
    return s;
}

// The ratios of the screens people use: 100 %, 125 %, 150 %, 200 %.
void addRatios()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("125 %") << 1.25 << 1;
    QTest::newRow("150 %") << 1.5 << 2;
    QTest::newRow("200 %") << 2.0 << 2;
}

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { draw::installFontSubstitutes(); }
    void coloursKeepRedInTheLowByte();
    void boxesCoverPixelsWhoseCentresLieInside_data();
    void boxesCoverPixelsWhoseCentresLieInside();
    void drawingBeyondTheEdgesIsClipped();
    void pointsSetThePixelTheyFallIn();
    void backColourClearsAndForeColourFills();
    void widthsInPixelsAndLayoutUnits();
    void printedTextStartsAtTheCurrentPosition();
    void changesAreAnnouncedOncePerShownFrame();
    void pointsKeepOneSizeWhereverTheyFall_data();
    void pointsKeepOneSizeWhereverTheyFall();
    void boxesMeetWithoutAGapAtEveryRatio_data();
    void boxesMeetWithoutAGapAtEveryRatio();
    void textIsDrawnAtTheDeviceResolution_data();
    void textIsDrawnAtTheDeviceResolution();
    void aNewRatioDrawsEverythingAgain_data();
    void aNewRatioDrawsEverythingAgain();
    void aLongDrawingWithoutAClearKeepsItsPixels();
    void defaultColoursFollowTheWindowUntilOwnOnesAreSet();
};

void CanvasTest::coloursKeepRedInTheLowByte()
{
    // The numbers the game and the light run draw with, and the same colours on the screen.
    QCOMPARE(draw::Red, Colour(255));
    QCOMPARE(draw::Green, Colour(65280));
    QCOMPARE(draw::Yellow, Colour(65535));
    // Red counts 1, green 256 and blue 65536: 1 + 512 + 196608 = 197121.
    QCOMPARE(draw::rgb(1, 2, 3), Colour(1 + 2 * 256 + 3 * 65536));
    // QRgb holds red above green and blue, the reverse of Colour, so the conversion has to swap
    // bytes and not just copy the number.
    QCOMPARE(draw::toRgb(draw::rgb(1, 2, 3)), qRgb(1, 2, 3));
    QCOMPARE(draw::fromRgb(qRgb(1, 2, 3)), draw::rgb(1, 2, 3));
    // A grey is the same level in red, green and blue, from black to white.
    QCOMPARE(draw::toRgb(draw::grey(112)), qRgb(112, 112, 112));
    QCOMPARE(draw::grey(0), draw::Black);
    QCOMPARE(draw::toRgb(draw::grey(255)), qRgb(255, 255, 255));
}

void CanvasTest::boxesCoverPixelsWhoseCentresLieInside_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("x2");
    QTest::addColumn<QString>("pixels");
    QTest::newRow("whole pixels") << 1.0 << 1.0f << 4.0f << ".###....";
    QTest::newRow("empty at zero width") << 1.0 << 0.0f << 0.0f << "........";
    QTest::newRow("fractions round at the centre") << 1.0 << 1.4f << 3.6f << ".###....";
    QTest::newRow("just past a centre") << 1.0 << 1.6f << 3.4f << "..#.....";
    QTest::newRow("corners in either order") << 1.0 << 4.0f << 1.0f << ".###....";
    QTest::newRow("out to the right edge") << 1.0 << 5.0f << 8.0f << ".....###";
    // 1.25 to 5 device pixels: the centres 1.5 to 4.5.
    QTest::newRow("whole pixels at 125 %") << 1.25 << 1.0f << 4.0f << ".####.....";
    QTest::newRow("just past a centre at 125 %") << 1.25 << 1.6f << 3.4f << "..##......";
    // 1.5 to 6: the centres 1.5 to 5.5, the near edge's pixel included.
    QTest::newRow("whole pixels at 150 %") << 1.5 << 1.0f << 4.0f << ".#####......";
    QTest::newRow("out to the right edge at 150 %") << 1.5 << 5.0f << 8.0f << ".......#####";
    QTest::newRow("whole pixels at 200 %") << 2.0 << 1.0f << 4.0f << "..######........";
}

void CanvasTest::boxesCoverPixelsWhoseCentresLieInside()
{
    QFETCH(double, ratio);
    QFETCH(float, x1);
    QFETCH(float, x2);
    QFETCH(QString, pixels);
    Canvas canvas(8, 3, 2, draw::Black, draw::Green, ratio);
    canvas.fillBox(x1, 0, x2, 2, draw::Red);
    QCOMPARE(row(canvas, 0), pixels);
    QCOMPARE(row(canvas, canvas.image().height() - 1), QString(pixels.size(), QLatin1Char('.')));
}

void CanvasTest::drawingBeyondTheEdgesIsClipped()
{
    Canvas canvas(8, 4, 2, draw::Black, draw::Green);
    canvas.fillBox(-100, -5, 1000, 1e9f, draw::Red);
    QCOMPARE(countPixels(canvas, draw::Red), 32);
    canvas.clear();
    canvas.fillBox(8, 0, 9, 4, draw::Red); // wholly right of the area
    canvas.fillBox(std::numeric_limits<float>::quiet_NaN(), 0, 2, 4, draw::Red);
    canvas.setPoint(-0.5f, 0, draw::Red);
    canvas.setPoint(8, 0, draw::Red);
    // Two columns of four rows make 8, as if the NaN edge were 0.
    QCOMPARE(countPixels(canvas, draw::Red), 8); // only the NaN box's defined part
}

void CanvasTest::pointsSetThePixelTheyFallIn()
{
    Canvas canvas(4, 4, 2, draw::Black, draw::Green);
    // The fraction is dropped, not rounded: 2.99 falls in column 2 and 1.2 in row 1.
    canvas.setPoint(2.99f, 1.2f, draw::grey(200));
    canvas.setPoint(0, 0, draw::Red);
    QCOMPARE(canvas.pixel(2, 1), draw::grey(200));
    QCOMPARE(canvas.pixel(0, 0), draw::Red);
    QCOMPARE(countPixels(canvas, draw::Black), 14);
}

void CanvasTest::backColourClearsAndForeColourFills()
{
    Canvas canvas(6, 2, 2, draw::grey(240), draw::Black);
    canvas.fillBoxFore(0, 0, 3, 2);
    QCOMPARE(countPixels(canvas, draw::Black), 6);
    canvas.setBackColour(draw::Red);
    QCOMPARE(canvas.backColour(), draw::Red);
    // A new back colour wipes the whole image, the six black pixels included: 6 x 2 = 12.
    QCOMPARE(countPixels(canvas, draw::Red), 12);
    canvas.setForeColour(draw::Green);
    canvas.fillBoxFore(0, 0, 1, 1);
    QCOMPARE(canvas.pixel(0, 0), draw::Green);
    canvas.clear();
    QCOMPARE(countPixels(canvas, draw::Red), 12);
}

// The scale is the drawing area in pixels; the outer width includes the edge on both sides
// and is measured in layout units.
void CanvasTest::widthsInPixelsAndLayoutUnits()
{
    const Canvas bar(181, 29, 2, draw::Black, draw::Green);
    QCOMPARE(bar.scaleWidth(), 181.0f);
    QCOMPARE(bar.scaleHeight(), 29.0f);
    // The edge of 2 counts on both sides and a pixel is 15 units: (181 + 2 + 2) x 15 = 2775.
    QCOMPARE(bar.outerWidth(), 2775.0f);
    QCOMPARE(Canvas(471, 471, 0, draw::Black, draw::Green).outerWidth(), 7065.0f);
}

void CanvasTest::printedTextStartsAtTheCurrentPosition()
{
    Canvas canvas(300, 60, 2, draw::Black, draw::Black);
    canvas.setFontName("Tahoma");
    canvas.setFontSize(22);
    canvas.setForeColour(draw::Green);
    const QString text = "Linker Spieler";
    const float w = canvas.textWidth(text);
    const float h = canvas.textHeight();
    QVERIFY(w > 100 && w < 250);
    QVERIFY(h > 25 && h < 45); // 22 pt at 96 dpi is about 29 px of em
    canvas.setCurrentPosition(20, 10);
    canvas.print(text);

    QVERIFY(testsupport::onlyShadesOfGreen(canvas));
    const QRect ink = testsupport::inkBox(canvas);
    // A glyph may begin a little right of the pen position, hence the few pixels of slack.
    QVERIFY(ink.left() >= 20 && ink.left() <= 24);
    QVERIFY(ink.right() <= 20.0 + w && ink.right() >= 20.0 + w - 6);
    QVERIFY(ink.top() >= 10 && ink.bottom() < 10.0 + h);
}

void CanvasTest::changesAreAnnouncedOncePerShownFrame()
{
    Canvas canvas(4, 4, 2, draw::Black, draw::Green);
    int announced = 0;
    canvas.setChangeHandler([&] { ++announced; });
    canvas.fillBox(0, 0, 1, 1, draw::Red);
    canvas.setPoint(2, 2, draw::Red);
    canvas.clear();
    // Three changes make one announcement, because no frame was shown in between; markShown()
    // below arms the next one.
    QCOMPARE(announced, 1);
    canvas.markShown();
    canvas.fillBox(5, 5, 6, 6, draw::Red); // clipped away: nothing changed
    QCOMPARE(announced, 1);
    canvas.setPoint(1, 1, draw::Red);
    QCOMPARE(announced, 2);
}

void CanvasTest::pointsKeepOneSizeWhereverTheyFall_data()
{
    addRatios();
}

// A star drifting across the field in steps of a hundredth of a pixel is one square of
// whole device pixels all the way, the left and right edges included, moving on as it goes.
void CanvasTest::pointsKeepOneSizeWhereverTheyFall()
{
    QFETCH(double, ratio);
    QFETCH(int, pointSize);
    Canvas canvas(12, 6, 2, draw::Black, draw::Green, ratio);
    const Colour star = draw::grey(200);
    for (const float y : {0.0f, 2.5f, 5.99f}) {
        int left = 0;
        for (int step = 0; step < 1200; ++step) {
            const float x = static_cast<float>(step) / 100;
            canvas.clear();
            canvas.setPoint(x, y, star);
            const QRect ink = testsupport::inkBox(canvas);
            const QString where = QStringLiteral("at (%1, %2): %3 × %4 at %5")
                                      .arg(x)
                                      .arg(y)
                                      .arg(ink.width())
                                      .arg(ink.height())
                                      .arg(ink.left());
            QVERIFY2(ink.size() == QSize(pointSize, pointSize), qPrintable(where));
            QVERIFY2(countPixels(canvas, star) == pointSize * pointSize, qPrintable(where));
            QVERIFY2(ink.left() >= left && ink.left() <= left + 2, qPrintable(where));
            QVERIFY2(std::abs(ink.left() - x * ratio) <= ratio + 0.5, qPrintable(where));
            left = ink.left();
        }
        QCOMPARE(left, canvas.image().width() - pointSize);
    }
    // At 100 %, the pixel a point falls in.
    if (ratio == 1) {
        canvas.clear();
        canvas.setPoint(2.99f, 1.2f, star);
        QCOMPARE(canvas.pixel(2, 1), star);
    }
}

void CanvasTest::boxesMeetWithoutAGapAtEveryRatio_data()
{
    addRatios();
}

// Two boxes with a common edge anywhere cover every pixel between them once; a box of whole
// device pixels (the ball's 8 pixels at these ratios) keeps its width wherever it is. (Its
// corners at 64ths of a pixel, which a single holds exactly: 0.4 + 8 as singles is a little
// less than 8.4, and 8 × 1.25 device pixels a little less than 10.)
void CanvasTest::boxesMeetWithoutAGapAtEveryRatio()
{
    QFETCH(double, ratio);
    Canvas canvas(20, 4, 2, draw::Black, draw::Green, ratio);
    const int width = canvas.image().width();
    for (int step = 0; step <= 200; ++step) {
        const float split = static_cast<float>(step) / 10;
        canvas.clear();
        canvas.fillBox(0, 0, split, 4, draw::Red);
        canvas.fillBox(split, 0, 20, 4, draw::Green);
        const QString at = QStringLiteral("split at %1").arg(split);
        QVERIFY2(countPixels(canvas, draw::Black) == 0, qPrintable(at));
        QVERIFY2(countPixels(canvas, draw::Red) + countPixels(canvas, draw::Green) ==
                     width * canvas.image().height(),
                 qPrintable(at));
        const int reds = countPixels(canvas, draw::Red) / canvas.image().height();
        QVERIFY2(std::abs(reds - split * ratio) <= 0.5, qPrintable(at));
    }
    for (int step = 0; step <= 320; ++step) {
        const float x = static_cast<float>(step) / 64;
        canvas.clear();
        canvas.fillBox(x, 0, x + 8, 4, draw::Green);
        QVERIFY2(testsupport::inkBox(canvas).width() == qRound(8 * ratio),
                 qPrintable(QStringLiteral("ball at %1").arg(x)));
    }
}

void CanvasTest::textIsDrawnAtTheDeviceResolution_data()
{
    addRatios();
}

// The banner as large at every ratio, measured in the same logical pixels; and drawn with
// the device's pixels, not doubled from those of 100 %.
void CanvasTest::textIsDrawnAtTheDeviceResolution()
{
    QFETCH(double, ratio);
    const auto banner = [](double r) {
        auto canvas = std::make_unique<Canvas>(300, 60, 2, draw::Black, draw::Black, r);
        canvas->setFontName("Tahoma");
        canvas->setFontSize(22);
        canvas->setForeColour(draw::Green);
        canvas->setCurrentPosition(20, 10);
        canvas->print("Linker Spieler");
        return canvas;
    };
    const auto plain = banner(1);
    const auto scaled = banner(ratio);
    QCOMPARE(scaled->textWidth("Linker Spieler"), plain->textWidth("Linker Spieler"));
    QCOMPARE(scaled->textHeight(), plain->textHeight());
    QVERIFY(testsupport::onlyShadesOfGreen(*scaled));
    const QRect ink = testsupport::inkBox(*plain);
    const QRect scaledInk = testsupport::inkBox(*scaled);
    QVERIFY2(std::abs(scaledInk.left() - ink.left() * ratio) <= 2 * ratio &&
                 std::abs(scaledInk.width() - ink.width() * ratio) <= 3 * ratio &&
                 std::abs(scaledInk.top() - ink.top() * ratio) <= 2 * ratio &&
                 std::abs(scaledInk.height() - ink.height() * ratio) <= 2 * ratio,
             qPrintable(QStringLiteral("ink at 100 %: %1, %2, %3 × %4; here %5, %6, %7 × %8")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(scaledInk.left())
                            .arg(scaledInk.top())
                            .arg(scaledInk.width())
                            .arg(scaledInk.height())));
    if (ratio == 2) {
        // Text doubled from 100 % is made of 2 × 2 blocks of one colour.
        int mixed = 0;
        const QImage &image = scaled->image();
        for (int y = 0; y + 1 < image.height(); y += 2) {
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb p = image.pixel(x, y);
                mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                         image.pixel(x + 1, y + 1) != p;
            }
        }
        QVERIFY2(mixed > 100, qPrintable(QString::number(mixed)));
    }
}

void CanvasTest::aNewRatioDrawsEverythingAgain_data()
{
    addRatios();
}

// What was drawn at one ratio is drawn afresh at another, as if it had been drawn there:
// the game's frame with its banner, the light run's strips after many ticks.
void CanvasTest::aNewRatioDrawsEverythingAgain()
{
    QFETCH(double, ratio);
    const auto draw = [](Canvas &canvas) {
        canvas.setBackColour(draw::grey(20));
        for (int i = 0; i < 50; ++i)
            canvas.setPoint(static_cast<float>(i) * 1.37f, static_cast<float>(i) * 0.61f,
                            draw::grey(static_cast<std::uint8_t>(55 + i)));
        for (int tick = 1; tick <= 70; ++tick) {
            canvas.fillBoxFore(0, 40, static_cast<float>(tick), 45);
            canvas.fillBox(0, 46, static_cast<float>(tick / 10 * 10), 50, draw::Red);
        }
        canvas.fillBox(10.3f, 20.6f, 18.3f, 28.6f, draw::Green);
        canvas.setFontName("Tahoma");
        canvas.setFontSize(12);
        canvas.setForeColour(draw::Yellow);
        canvas.setCurrentPosition(3.5f, 2.25f);
        canvas.print("Spiel");
    };
    Canvas moved(80, 60, 2, draw::Black, draw::Green);
    draw(moved);
    const QImage before = moved.image();
    moved.markShown();
    moved.setDevicePixelRatio(ratio);
    Canvas there(80, 60, 2, draw::Black, draw::Green, ratio);
    draw(there);
    QCOMPARE(moved.devicePixelRatio(), ratio);
    QCOMPARE(moved.image(), there.image());
    QCOMPARE(moved.image().devicePixelRatio(), ratio);
    QCOMPARE(moved.isDirty(), ratio != 1);
    moved.setDevicePixelRatio(1);
    QCOMPARE(moved.image(), before);
}

// Drawing without end and never a clear: past what the canvas keeps as operations, a new
// ratio enlarges the picture's pixels instead, but nothing is lost.
void CanvasTest::aLongDrawingWithoutAClearKeepsItsPixels()
{
    Canvas canvas(100, 100, 2, draw::Black, draw::Green);
    for (int i = 0; i < 10000; ++i)
        canvas.setPoint(static_cast<float>(i % 100), static_cast<float>(i / 100), draw::Red);
    canvas.setPoint(50.5f, 50.5f, draw::Green);
    canvas.setDevicePixelRatio(2);
    QCOMPARE(countPixels(canvas, draw::Red) + countPixels(canvas, draw::Green), 200 * 200);
    QVERIFY(countPixels(canvas, draw::Green) >= 4);
}

// A bar in the window's colours takes its new ones (dark mode, say), what was drawn in them
// included; colours of the canvas's own, and what was drawn in other colours, stay.
void CanvasTest::defaultColoursFollowTheWindowUntilOwnOnesAreSet()
{
    const Colour light = draw::grey(240);
    const Colour dark = draw::grey(30);
    const Colour white = draw::grey(255);
    Canvas bar(10, 4, 2, light, draw::Black);
    bar.fillBoxFore(0, 0, 6, 2);
    bar.fillBox(0, 0, 2, 2, bar.backColour()); // an erase
    bar.fillBox(0, 2, 4, 4, draw::Red);
    bar.markShown();
    bar.setDefaultColours(dark, white);
    QCOMPARE(bar.backColour(), dark);
    QCOMPARE(bar.foreColour(), white);
    QCOMPARE(row(bar, 0), QString("..####...."));
    QCOMPARE(bar.pixel(0, 0), dark);
    QCOMPARE(bar.pixel(9, 3), dark);
    QCOMPARE(bar.pixel(3, 0), white);
    QCOMPARE(bar.pixel(3, 3), draw::Red);
    QVERIFY(bar.isDirty());

    Canvas field(10, 4, 2, light, draw::Black);
    field.setBackColour(draw::Black);
    field.setForeColour(draw::Green);
    field.fillBox(0, 0, 3, 3, light); // a star as bright as the window's colour
    field.setDefaultColours(dark, white);
    QCOMPARE(field.backColour(), draw::Black);
    QCOMPARE(field.foreColour(), draw::Green);
    QCOMPARE(field.pixel(0, 0), light);
    QCOMPARE(field.pixel(9, 3), draw::Black);
}

// Measuring and printing text needs a GUI application object, which the guiless variant of this
// macro would not create.
QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
