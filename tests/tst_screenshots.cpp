// The documentation's pictures as the picture program draws them: each shows its windows in
// their frames, titled, and the state it is named after, and a second run draws the very same
// files.

#include "app/ControlPanel.h"
#include "boardwindow/Lamp.h"
#include "draw/Colour.h"
#include "draw/Fonts.h"
#include "tools/DesktopFrame.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>

namespace {

using Check = QString (*)(const QImage &);

QRect areaOf(const QImage &image, const std::function<bool(QRgb)> &match, int *count = nullptr)
{
    QRect area;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y))) {
                area |= QRect(x, y, 1, 1);
                ++n;
            }
    if (count)
        *count = n;
    return area;
}

std::function<bool(QRgb)> exactlyRgb(QRgb rgb)
{
    return [rgb](QRgb pixel) { return pixel == rgb; };
}

std::function<bool(QRgb)> exactly(draw::Colour colour)
{
    return exactlyRgb(draw::toRgb(colour));
}

// The window framed in the colour `frame` (each window of a picture has its own): its title
// bar must show `title` in the colour `text`. Gives the window's own picture, frame cut off.
QString framedWindow(const QImage &image, QRgb frame, QRgb text, const QString &title,
                     QImage *client)
{
    using namespace desktopframe;
    const QRect fill = areaOf(image, exactlyRgb(frame));
    if (fill.isEmpty())
        return QStringLiteral("no frame for %1").arg(title);
    const QRect outer = fill.adjusted(-1, -1, 1, 1); // the outline round the fill
    const QRect bar(outer.left() + TitleLeft, outer.top() + 1,
                    outer.width() - TitleLeft - ButtonsWidth, TitleHeight - 2);
    const QRect ink = areaOf(image.copy(bar), exactlyRgb(text));
    const int want =
        QFontMetrics(draw::classicFont(TitlePoints, true)).tightBoundingRect(title).width();
    if (ink.isEmpty() || ink.left() > 3 || std::abs(ink.width() - want) > 4)
        return QStringLiteral("title bar of %1: text %2 pixels wide at %3, not %4")
            .arg(title)
            .arg(ink.width())
            .arg(ink.left())
            .arg(want);
    *client = image.copy(outer.left() + Border, outer.top() + TitleHeight,
                         outer.width() - 2 * Border, outer.height() - TitleHeight - Border);
    return {};
}

QString mainWindow(const QImage &image, QImage *client)
{
    if (QString failure = framedWindow(image, desktopframe::ActiveColour, desktopframe::ActiveText,
                                       QStringLiteral("Skendra K8055"), client);
        !failure.isEmpty())
        return failure;
    if (client->size() != QSize(app::ControlPanel::ClientWidth, app::ControlPanel::ClientHeight))
        return QStringLiteral("main window %1x%2").arg(client->width()).arg(client->height());
    return {};
}

// Grey dots on pure black all round: the stars of the game field, which nothing else in
// the windows looks like.
int stars(const QImage &image)
{
    const auto black = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    int n = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) >= 55 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && black(x - 1, y) &&
                black(x + 1, y) && black(x, y - 1) && black(x, y + 1))
                ++n;
        }
    return n;
}

// A solid box of one colour and the given size, and nothing else of that colour.
QString solidBox(const QImage &image, draw::Colour colour, QSize size, const char *what)
{
    int count = 0;
    const QRect area = areaOf(image, exactly(colour), &count);
    if (area.size() != size || count != size.width() * size.height())
        return QStringLiteral("%1: %2 pixels in %3x%4")
            .arg(QLatin1String(what))
            .arg(count)
            .arg(area.width())
            .arg(area.height());
    return {};
}

// Lamps 1, 3, 5 and 7 lit in the board window, the others dark.
QString showsLamps(const QImage &image)
{
    const QRect lamps = areaOf(image, [](QRgb p) {
        return p == draw::toRgb(boardwindow::Lamp::On) || p == draw::toRgb(boardwindow::Lamp::Off);
    });
    if (lamps.isEmpty())
        return QStringLiteral("no lamps in the board window");
    for (int n = 1; n <= 8; ++n) {
        // The lamps stand side by side, each as wide as the next.
        const QPoint at = lamps.topLeft() + boardwindow::Lamp::Box.center() -
                          boardwindow::Lamp::Box.topLeft() +
                          QPoint((n - 1) * boardwindow::Lamp::Width, 0);
        const draw::Colour want = n % 2 == 1 ? boardwindow::Lamp::On : boardwindow::Lamp::Off;
        if (image.pixel(at) != draw::toRgb(want))
            return QStringLiteral("lamp %1 shows the wrong state").arg(n);
    }
    return {};
}

// The progress bar part-way: a red lower strip of whole sweeps under the upper strip, and no
// green of a finished run.
QString showsLightRun(const QImage &picture)
{
    QImage image;
    if (QString failure = mainWindow(picture, &image); !failure.isEmpty())
        return failure;
    int count = 0;
    const QRect red = areaOf(image, exactly(draw::Red), &count);
    // Rows 16 to 29, cut off where the surface ends.
    if (red.height() < 10 || red.height() > 14 || count != red.width() * red.height() ||
        red.width() % 10 != 0 || red.width() < 50 || red.width() > 140)
        return QStringLiteral("red strip %1x%2").arg(red.width()).arg(red.height());
    if (image.pixel(red.topLeft() - QPoint(0, 2)) != qRgb(0, 0, 0))
        return QStringLiteral("no upper strip above the red one");
    if (!areaOf(image, exactly(draw::Green)).isEmpty())
        return QStringLiteral("green in the bar");
    return {};
}

// Both paddles, the ball and the stars.
QString showsGameIn(const QImage &image)
{
    for (const QString &failure : {solidBox(image, draw::Red, {10, 110}, "left paddle"),
                                   solidBox(image, draw::Yellow, {10, 110}, "right paddle"),
                                   solidBox(image, draw::Green, {8, 8}, "ball")})
        if (!failure.isEmpty())
            return failure;
    if (const int n = stars(image); n < 100)
        return QStringLiteral("%1 stars").arg(n);
    return {};
}

QString showsGame(const QImage &picture)
{
    QImage image;
    if (QString failure = mainWindow(picture, &image); !failure.isEmpty())
        return failure;
    return showsGameIn(image);
}

// The main window with a game in play and, beside it, the board window with its lamps.
QString showsPanel(const QImage &image)
{
    QImage main;
    QImage board;
    for (const QString &failure :
         {mainWindow(image, &main),
          framedWindow(image, desktopframe::InactiveColour, desktopframe::InactiveText,
                       QStringLiteral("Virtuelle Karte"), &board),
          showsGameIn(main), showsLamps(board)})
        if (!failure.isEmpty())
            return failure;
    const QRect mainFrame = areaOf(image, exactlyRgb(desktopframe::ActiveColour));
    const QRect boardFrame = areaOf(image, exactlyRgb(desktopframe::InactiveColour));
    if (boardFrame.left() <= mainFrame.right() || boardFrame.top() != mainFrame.top())
        return QStringLiteral("the board window is not beside the main window");
    return {};
}

// The green banner, one line of text, alone on the cleared field.
QString showsWinner(const QImage &picture)
{
    QImage image;
    if (QString failure = mainWindow(picture, &image); !failure.isEmpty())
        return failure;
    int count = 0;
    const QRect banner = areaOf(
        image, [](QRgb p) { return qGreen(p) > 100 && qRed(p) < 60 && qBlue(p) < 60; }, &count);
    if (banner.width() < 200 || banner.width() > 471 || banner.height() < 12 ||
        banner.height() > 45 || count < 300)
        return QStringLiteral("banner %1x%2, %3 pixels")
            .arg(banner.width())
            .arg(banner.height())
            .arg(count);
    if (!areaOf(image, exactly(draw::Red)).isEmpty() ||
        !areaOf(image, exactly(draw::Yellow)).isEmpty())
        return QStringLiteral("paddles beside the banner");
    if (const int n = stars(image); n != 0)
        return QStringLiteral("%1 stars beside the banner").arg(n);
    return {};
}

bool drawPictures(const QString &folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(K8055_SCREENSHOTS), {folder});
    return process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Check)

class ScreenshotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictures_data();
    void pictures();

private:
    QTemporaryDir dir_;
};

void ScreenshotsTest::initTestCase()
{
    // The titles are measured in the fonts the picture program finds.
    draw::installFontSubstitutes();
    QVERIFY(dir_.isValid());
    QVERIFY(drawPictures(dir_.filePath(QStringLiteral("first"))));
    QVERIFY(drawPictures(dir_.filePath(QStringLiteral("second"))));
}

void ScreenshotsTest::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Check>("check");
    QTest::newRow("panel") << QStringLiteral("panel.png") << Check(showsPanel);
    QTest::newRow("light run") << QStringLiteral("light-run.png") << Check(showsLightRun);
    QTest::newRow("game") << QStringLiteral("game.png") << Check(showsGame);
    QTest::newRow("winner") << QStringLiteral("winner.png") << Check(showsWinner);
}

void ScreenshotsTest::pictures()
{
    QFETCH(QString, file);
    QFETCH(Check, check);
    const QByteArray first = contents(dir_.filePath(QStringLiteral("first/") + file));
    QVERIFY2(!first.isEmpty(), qPrintable(file));
    QVERIFY2(first == contents(dir_.filePath(QStringLiteral("second/") + file)),
             "a second run drew another picture");
    const QImage image = QImage::fromData(first).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const QString failure = check(image);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(ScreenshotsTest)
#include "tst_screenshots.moc"
