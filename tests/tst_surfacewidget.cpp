#include "widgets/SurfaceWidget.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using widgets::SurfaceWidget;

namespace {

// Screens side by side, each named after the scale it is given below; the first is the
// primary screen.
constexpr char ScreensFile[] = "tst_surfacewidget_screens.json";
constexpr char Screens[] = R"({"screens": [
    {"name": "100", "x": 0, "y": 0, "width": 1000, "height": 1000},
    {"name": "125", "x": 1000, "y": 0, "width": 1000, "height": 1000},
    {"name": "150", "x": 2000, "y": 0, "width": 1000, "height": 1000},
    {"name": "200", "x": 3000, "y": 0, "width": 1000, "height": 1000}]})";

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    qFatal("no screen %s", qPrintable(name));
}

// The window as it paints itself, in the device pixels of its screen. (The offscreen
// screens give their grabs in logical pixels.)
QImage onScreen(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where `part` stands in `whole` pixel for pixel, looked for within two pixels of `near`; a
// null point where it does not.
QPoint findIn(const QImage &whole, const QImage &part, QPoint near)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint at = near + QPoint(dx, dy);
            if (whole.copy(QRect(at, part.size())) == part.convertToFormat(QImage::Format_RGB32))
                return at;
        }
    }
    return {};
}

// A canvas's image without its ratio, to compare pixels alone.
QImage pixelsOf(const draw::Canvas &canvas)
{
    QImage image = canvas.image().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// A window with a button and a surface, as the panel holds them, on the screen named.
struct Window
{
    explicit Window(const QString &screen)
    {
        window.setScreen(screenNamed(screen));
        window.move(window.screen()->geometry().topLeft() + QPoint(50, 50));
        window.resize(120, 90);
        button.move(4, 4);
        // An odd place, which falls between device pixels at 125 % and 150 %.
        surface.move(9, 31);
        surface.setFocusPolicy(Qt::TabFocus);
        draw::Canvas &canvas = surface.canvas();
        canvas.setBackColour(draw::Black);
        for (int i = 0; i < 40; ++i)
            canvas.setPoint(static_cast<float>(i) * 2.37f, static_cast<float>(i % 7) * 6.1f,
                            draw::grey(static_cast<std::uint8_t>(100 + i)));
        canvas.fillBox(0, 0, 10, 12, draw::Red);
        canvas.fillBox(20.4f, 11.7f, 28.4f, 19.7f, draw::Green);
        canvas.fillBox(62, 30, 100, 100, draw::Yellow); // out to the edges
    }

    // The surface's canvas where it stands on the screen, pixel for pixel.
    QPoint canvasOnScreen()
    {
        const QPointF logical =
            surface.mapTo(&window, QPoint(SurfaceWidget::Edge, SurfaceWidget::Edge));
        return findIn(onScreen(window), pixelsOf(surface.canvas()),
                      (logical * window.devicePixelRatio()).toPoint());
    }

    QWidget window;
    QPushButton button{QStringLiteral("Knopf"), &window};
    SurfaceWidget surface{80, 50, &window};
};

bool shownAndPainted(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(50);
    return true;
}

} // namespace

class SurfaceWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void canvasIsTheWidgetInsideItsEdge();
    void showsItsImageInsideASunkenEdge();
    void showsItsCanvasPixelForPixelAtEveryRatio_data();
    void showsItsCanvasPixelForPixelAtEveryRatio();
    void drawsAgainOnAScreenOfAnotherScale();
    void showsTheKeyboardFocusAsTheStyleDoes();
    void followsThePaletteUntilGivenItsOwnColours();
};

// Sizes given for the widget, as the form gives them; the canvas measures its inside, in
// pixels and in layout units of 15 per pixel.
void SurfaceWidgetTest::canvasIsTheWidgetInsideItsEdge()
{
    SurfaceWidget bar(185, 33);
    QCOMPARE(bar.size(), QSize(185, 33));
    QCOMPARE(bar.canvas().scaleWidth(), 181.0f);
    QCOMPARE(bar.canvas().scaleHeight(), 29.0f);
    QCOMPARE(bar.canvas().outerWidth(), 2775.0f);
    SurfaceWidget field(475, 475);
    QCOMPARE(field.canvas().scaleWidth(), 471.0f);
}

void SurfaceWidgetTest::showsItsImageInsideASunkenEdge()
{
    SurfaceWidget surface(24, 14);
    surface.canvas().setBackColour(draw::Black);
    surface.canvas().fillBox(0, 0, 2, 2, draw::Red);
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.size(), QSize(24, 14));
    QCOMPARE(shown.pixel(2, 2), draw::toRgb(draw::Red));
    QCOMPARE(shown.pixel(4, 4), draw::toRgb(draw::Black));
    QCOMPARE(shown.pixel(21, 11), draw::toRgb(draw::Black));
    // The edge is darker at the top left and lighter at the bottom right.
    QVERIFY(qGray(shown.pixel(0, 5)) < qGray(shown.pixel(23, 5)));
}

void SurfaceWidgetTest::showsItsCanvasPixelForPixelAtEveryRatio_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("ratio");
    QTest::newRow("100 %") << "100" << 1.0;
    QTest::newRow("125 %") << "125" << 1.25;
    QTest::newRow("150 %") << "150" << 1.5;
    QTest::newRow("200 %") << "200" << 2.0;
}

// The canvas is held at the screen's ratio and reaches the screen unscaled, every device
// pixel of it, and nothing but the edge and the back colour around it.
void SurfaceWidgetTest::showsItsCanvasPixelForPixelAtEveryRatio()
{
    QFETCH(QString, screen);
    QFETCH(double, ratio);
    Window w(screen);
    QVERIFY(shownAndPainted(w.window));
    QCOMPARE(w.window.devicePixelRatio(), ratio);
    QCOMPARE(w.surface.canvas().devicePixelRatio(), ratio);
    QCOMPARE(w.surface.canvas().image().size(),
             QSize(qCeil(76 * ratio - 0.5), qCeil(46 * ratio - 0.5)));
    const QPoint at = w.canvasOnScreen();
    QVERIFY2(!at.isNull(), "the canvas is not on the screen pixel for pixel");

    // Between the edge's lines and the canvas: the back colour, never what was there before.
    const QImage shown = onScreen(w.window);
    const QRect outer(w.surface.mapTo(&w.window, QPoint(0, 0)) * ratio, w.surface.size() * ratio);
    const QRect canvas(at, w.surface.canvas().image().size());
    for (int y = outer.top() + 3; y < outer.bottom() - 3; ++y) {
        for (int x = outer.left() + 3; x < outer.right() - 3; ++x) {
            if (!canvas.contains(x, y))
                QCOMPARE(shown.pixel(x, y), draw::toRgb(draw::Black));
        }
    }
}

// Moved to a screen of another scale, the surface draws its canvas at that screen's ratio.
void SurfaceWidgetTest::drawsAgainOnAScreenOfAnotherScale()
{
    Window w(QStringLiteral("100"));
    QVERIFY(shownAndPainted(w.window));
    QVERIFY(!w.canvasOnScreen().isNull());
    const QImage before = pixelsOf(w.surface.canvas());
    for (const QString &screen : {QStringLiteral("150"), QStringLiteral("200"),
                                  QStringLiteral("125"), QStringLiteral("100")}) {
        w.window.move(screenNamed(screen)->geometry().topLeft() + QPoint(60, 40));
        QVERIFY(QTest::qWaitFor([&] { return w.window.screen() == screenNamed(screen); }));
        QVERIFY(QTest::qWaitFor(
            [&] { return w.surface.canvas().devicePixelRatio() == w.window.devicePixelRatio(); }));
        QCOMPARE(w.window.devicePixelRatio(), screen.toDouble() / 100);
        QTest::qWait(50);
        QVERIFY2(!w.canvasOnScreen().isNull(), qPrintable(screen));
    }
    QCOMPARE(pixelsOf(w.surface.canvas()), before);
}

// Tab to the surface: the style's focus frame shows over its drawing, on all four sides,
// inside the sunken edge; it goes with the focus.
void SurfaceWidgetTest::showsTheKeyboardFocusAsTheStyleDoes()
{
    Window w(QStringLiteral("100"));
    w.button.setFocus();
    QVERIFY(shownAndPainted(w.window));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    const QImage unfocused = onScreen(w.window);

    QTest::keyClick(&w.window, Qt::Key_Tab);
    QVERIFY(w.surface.hasFocus());
    QTest::qWait(50);
    const QImage focused = onScreen(w.window);
    const QRect outer = w.surface.geometry();
    const int edge = SurfaceWidget::Edge;
    const QRect inside = outer.adjusted(edge, edge, -edge, -edge);
    const auto changed = [&](const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += focused.pixel(x, y) != unfocused.pixel(x, y);
        }
        return n;
    };
    // Along each side, just inside the edge.
    QVERIFY(changed(QRect(inside.left() + 4, inside.top(), inside.width() - 8, 1)) >
            inside.width() / 2);
    QVERIFY(changed(QRect(inside.left() + 4, inside.bottom(), inside.width() - 8, 1)) >
            inside.width() / 2);
    QVERIFY(changed(QRect(inside.left(), inside.top() + 4, 1, inside.height() - 8)) >
            inside.height() / 2);
    QVERIFY(changed(QRect(inside.right(), inside.top() + 4, 1, inside.height() - 8)) >
            inside.height() / 2);
    QCOMPARE(changed(outer) - changed(inside), 0);

    QTest::keyClick(&w.window, Qt::Key_Tab);
    QVERIFY(w.button.hasFocus());
    QTest::qWait(50);
    QCOMPARE(onScreen(w.window).copy(outer), unfocused.copy(outer));
}

// A new palette (dark mode, say) reaches the canvas while it keeps the window's colours:
// the bar's background and strip take the new colours; the game field, black by its own
// choice, stays black.
void SurfaceWidgetTest::followsThePaletteUntilGivenItsOwnColours()
{
    SurfaceWidget bar(24, 14);
    SurfaceWidget field(24, 14);
    field.canvas().setBackColour(draw::Black);
    bar.canvas().fillBoxFore(0, 0, 5, 5);
    QPalette dark = bar.palette();
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    bar.setPalette(dark);
    field.setPalette(dark);
    QCOMPARE(bar.canvas().backColour(), draw::grey(40));
    QCOMPARE(bar.canvas().foreColour(), draw::grey(230));
    QCOMPARE(bar.canvas().pixel(0, 0), draw::grey(230));
    QCOMPARE(bar.canvas().pixel(15, 8), draw::grey(40));
    const QImage shown = bar.grab().toImage();
    QCOMPARE(shown.pixel(2, 2), draw::toRgb(draw::grey(230)));
    QCOMPARE(shown.pixel(17, 10), draw::toRgb(draw::grey(40)));
    QCOMPARE(field.canvas().backColour(), draw::Black);
    QCOMPARE(field.canvas().pixel(15, 8), draw::Black);
}

int main(int argc, char **argv)
{
    // A file in the working folder, named without a drive, as the platform's options are
    // separated by colons.
    QFile screens(QString::fromLatin1(ScreensFile));
    if (!screens.open(QIODevice::WriteOnly) || screens.write(Screens) < 0)
        qFatal("cannot write %s", ScreensFile);
    screens.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ScreensFile);
    // Scaled by Qt, as Windows's screens at 125 % or an X screen with QT_SCALE_FACTOR are.
    qputenv("QT_SCREEN_SCALE_FACTORS", "100=1;125=1.25;150=1.5;200=2");
    QApplication app(argc, argv);
    SurfaceWidgetTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_surfacewidget.moc"
