/*
 * Draws on small canvases and compares the resulting pixels, sizes and change announcements with
 * values worked out by hand. The box tests reduce an image row to a string through row(), while
 * others count pixels of one colour over the whole image, so a stray pixel anywhere changes the
 * result. Each test builds its own Canvas and shares no state with the others. Only the font
 * substitutes, installed once before the first test, are common to the run. The constructor takes
 * width, height, edge, back colour and fore colour, in that order.
 */
#include "draw/Canvas.h"
#include "draw/Fonts.h"
#include "pixels/Pixels.h"

#include <QTest>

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

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name once before the others, so the substitutes are in place
    // when the text test asks for Tahoma.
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
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("x2");
    QTest::addColumn<QString>("pixels");
    QTest::newRow("whole pixels") << 1.0f << 4.0f << ".###....";
    QTest::newRow("empty at zero width") << 0.0f << 0.0f << "........";
    // The centres 1.5, 2.5 and 3.5 lie between 1.4 and 3.6, so pixels 1 to 3 are filled.
    QTest::newRow("fractions round at the centre") << 1.4f << 3.6f << ".###....";
    // Here 1.5 and 3.5 fall outside 1.6 to 3.4, which leaves only pixel 2 with its centre at 2.5.
    QTest::newRow("just past a centre") << 1.6f << 3.4f << "..#.....";
    QTest::newRow("corners in either order") << 4.0f << 1.0f << ".###....";
    QTest::newRow("out to the right edge") << 5.0f << 8.0f << ".....###";
}

void CanvasTest::boxesCoverPixelsWhoseCentresLieInside()
{
    QFETCH(float, x1);
    QFETCH(float, x2);
    QFETCH(QString, pixels);
    Canvas canvas(8, 3, 2, draw::Black, draw::Green);
    // From y 0 to 2 the centres 0.5 and 1.5 are inside, so rows 0 and 1 are filled and row 2 stays
    // clear.
    canvas.fillBox(x1, 0, x2, 2, draw::Red);
    QCOMPARE(row(canvas, 0), pixels);
    QCOMPARE(row(canvas, 1), pixels);
    QCOMPARE(row(canvas, 2), QString("........"));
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

// Measuring and printing text needs a GUI application object, which the guiless variant of this
// macro would not create.
QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
