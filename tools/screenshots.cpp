// Draws the pictures of the panel for its documentation: the real windows on the virtual
// board, brought into each state by the calls that a user's clicks and keys make. The
// timers are stepped by hand instead of running, and the random generator has a fixed
// seed, so every run draws the same pictures.
//
// Usage: k8055_screenshots FOLDER [--rally-frames FRAMES_FOLDER]
// The frames are the game field through a rally, for an animation made from them.
//
// Offscreen there is no window manager, so each window gets the frame a desktop would draw
// round it (DesktopFrame.h): its title bar shows which window it is.

#include "app/Application.h"
#include "app/ControlPanel.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "common/Random.h"
#include "draw/Fonts.h"
#include "game/Game.h"
#include "platform/PreciseTimer.h"
#include "tools/DesktopFrame.h"
#include "widgets/Placement.h"
#include "widgets/SurfaceWidget.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// A part of the panel by its name, as a user's tool finds it.
template <typename T> T &named(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no %s", name);
    return *child;
}

constexpr std::uint64_t Seed = 8055;

// Enough for any game; a game that has not ended by then is a fault of the players below.
constexpr int TickLimit = 200000;

// The panel as `--virtual` starts it.
struct Panel
{
    board::VirtualBoard board;
    common::StdRandom random;
    std::unique_ptr<app::ControlPanel> ownPanel =
        std::make_unique<app::ControlPanel>(board, random, Seed);
    std::unique_ptr<boardwindow::BoardView> ownBoardView =
        std::make_unique<boardwindow::BoardView>(board);
    app::ControlPanel &window = *ownPanel;
    boardwindow::BoardView &boardView = *ownBoardView;
    // Offscreen, each in a window of its own; the windows hold the two.
    std::unique_ptr<app::PanelWindows> windows;
    std::map<int, bool> down;

    Panel()
    {
        windows = std::make_unique<app::PanelWindows>(std::move(ownPanel), std::move(ownBoardView));
        windows->show();
        // Shown and laid out now, while both timers are off: once one is on, no event is
        // processed, so no tick comes from the clock.
        QCoreApplication::processEvents();
    }

    void click(const char *name)
    {
        auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        if (!button)
            qFatal("no button %s", name);
        button->click();
    }

    // A key goes down or up as the keyboard sends it; the board window's keys take it.
    void hold(Qt::Key key, bool held)
    {
        if (down[key] == held)
            return;
        down[key] = held;
        QKeyEvent event(held ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
};

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    std::printf("%s: %dx%d\n", qPrintable(path), image.width(), image.height());
}

// A window's content in the frame a desktop draws round it; `active`: the window has the
// keyboard.
QImage framed(QWidget &window, bool active)
{
    using namespace desktopframe;
    const QImage client = grabbed(window);
    QImage out(Border + client.width() + Border, TitleHeight + client.height() + Border,
               QImage::Format_RGB32);
    const QColor colour = QColor::fromRgb(active ? ActiveColour : InactiveColour);
    const QColor text = QColor::fromRgb(active ? ActiveText : InactiveText);
    out.fill(colour);
    QPainter painter(&out);
    painter.setPen(colour.darker(160));
    painter.drawRect(out.rect().adjusted(0, 0, -1, -1));
    painter.drawImage(Border, TitleHeight, client);

    painter.drawPixmap(Border + 4, (TitleHeight - IconSize) / 2,
                       window.windowIcon().pixmap(IconSize, IconSize));
    painter.setFont(draw::classicFont(TitlePoints, true));
    painter.setPen(text);
    painter.drawText(QRect(TitleLeft, 0, out.width() - TitleLeft - ButtonsWidth, TitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, window.windowTitle());

    // Minimise and close, the buttons both windows offer, as the glyphs of a flat desktop.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1.5));
    constexpr int Glyph = 9;
    const int top = (TitleHeight - Glyph) / 2;
    const int close = out.width() - Border - 8 - Glyph;
    painter.drawLine(QPointF(close, top), QPointF(close + Glyph, top + Glyph));
    painter.drawLine(QPointF(close, top + Glyph), QPointF(close + Glyph, top));
    const int minimise = close - 22;
    painter.drawLine(QPointF(minimise, top + Glyph), QPointF(minimise + Glyph, top + Glyph));
    return out;
}

// Two windows side by side on a neutral ground, as they stand on a desktop.
QImage sideBySide(const QImage &left, const QImage &right)
{
    constexpr int Margin = 16;
    constexpr int Gap = widgets::placement::WindowGap;
    QImage out(Margin + left.width() + Gap + right.width() + Margin,
               Margin + std::max(left.height(), right.height()) + Margin, QImage::Format_RGB32);
    out.fill(QColor(0x6c, 0x70, 0x74));
    QPainter painter(&out);
    painter.drawImage(Margin, Margin, left);
    painter.drawImage(Margin + left.width() + Gap, Margin, right);
    return out;
}

// Two players on the keys. Each follows the ball with the paddle, except the one who is to
// lose the next point: that one keeps the paddle at the end of the field away from the
// ball. So the game reaches a chosen score point by point.
class Players
{
public:
    explicit Players(Panel &panel) : panel_(panel) {}

    // One tick with the keys for the score to aim at.
    void tick(int aimLeft, int aimRight)
    {
        const game::GameState &s = panel_.window.game().state();
        const bool leftLoses = s.ScoreLeft >= aimLeft && s.ScoreRight < aimRight;
        const bool rightLoses = s.ScoreLeft < aimLeft;
        steer(s.PaddleLeftY, leftLoses, Qt::Key_W, Qt::Key_S);
        steer(s.PaddleRightY, rightLoses, Qt::Key_O, Qt::Key_L);
        // A short pause before each serve, as a person takes.
        waited_ = s.AwaitServe == 1 ? waited_ + 1 : 0;
        panel_.hold(Qt::Key_G, s.AwaitServe == 1 && waited_ > 30);
        emit named<platform::PreciseTimer>(panel_.window, "Timer3").timeout();
    }

    // Plays until the score is reached or the game ends.
    void playTo(int aimLeft, int aimRight)
    {
        const game::Game &game = panel_.window.game();
        for (int i = 0;
             i < TickLimit && named<platform::PreciseTimer>(panel_.window, "Timer3").isEnabled();
             ++i) {
            const game::GameState &s = game.state();
            if (s.ScoreLeft == aimLeft && s.ScoreRight == aimRight)
                return;
            tick(aimLeft, aimRight);
        }
    }

private:
    void steer(std::int32_t paddleY, bool losing, Qt::Key up, Qt::Key down)
    {
        const game::Game &game = panel_.window.game();
        const game::GameState &s = game.state();
        const double field = game.FieldSize();
        const double ball = static_cast<double>(s.BallY) + s.BallHeight / 2.0;
        double aim = ball;
        if (losing)
            aim = ball < field / 2 ? field : 0;
        const double centre = paddleY + s.PaddleHeight / 2.0;
        panel_.hold(up, aim < centre - 6);
        panel_.hold(down, aim > centre + 6);
    }

    Panel &panel_;
    int waited_ = 0;
};

// A light run about half-way: nine and a half of its 19 sweeps.
void drawLightRun(const QDir &folder)
{
    Panel panel;
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Check1");   // Daten Senden
    const lights::LightRun &run = panel.window.lightRun();
    const int width = static_cast<int>(
        named<widgets::SurfaceWidget>(panel.window, "Picture1").canvas().scaleWidth());
    while (run.RunLevel() < 90 || run.RunPos() < width / 2)
        emit named<platform::PreciseTimer>(panel.window, "Timer1").timeout();
    save(framed(panel.window, true), folder, QStringLiteral("light-run.png"));
}

// Starts a game and plays it to the given score, then on until a paddle has returned the
// ball and the ball crosses the middle of the field, clear of the walls.
void playToRally(Panel &panel, Players &players, int left, int right)
{
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Command6"); // Pong starten >>
    players.playTo(left, right);

    const game::Game &game = panel.window.game();
    const double field = game.FieldSize();
    int returns = 0;
    float direction = 0;
    for (int i = 0; i < TickLimit; ++i) {
        const game::GameState &s = game.state();
        const double x = static_cast<double>(s.BallX) + s.BallWidth / 2.0;
        const double y = static_cast<double>(s.BallY) + s.BallHeight / 2.0;
        if (s.AwaitServe == 0 && returns > 0 && x > field / 3 && x < 2 * field / 3 &&
            y > field / 5 && y < 4 * field / 5)
            return;
        players.tick(left, right);
        const game::GameState &after = game.state();
        if (after.ScoreLeft != left || after.ScoreRight != right)
            qFatal("a point fell before a rally at %d : %d", left, right);
        if (after.AwaitServe == 0 && direction != 0 && after.BallDX != direction)
            ++returns;
        direction = after.AwaitServe == 0 ? after.BallDX : 0;
    }
}

// The panel alive: connected, lights 1, 3, 5 and 7 on, so that the board window's lamps
// show them, and a game at 3 : 2 in a rally, its players holding their keys down.
void drawPanel(const QDir &folder)
{
    Panel panel;
    Players players(panel);
    playToRally(panel, players, 3, 2);
    panel.click("Command2"); // Lichter 1,3,5,7
    // The lamps show with the screen's next frame; the game waits meanwhile, so that the
    // picture is the same on every run.
    named<platform::PreciseTimer>(panel.window, "Timer3").setEnabled(false);
    QEventLoop frame;
    QTimer::singleShot(100, &frame, &QEventLoop::quit);
    frame.exec();
    save(sideBySide(framed(panel.window, true), framed(panel.boardView, false)), folder,
         QStringLiteral("panel.png"));
    const game::GameState &s = panel.window.game().state();
    std::printf("panel at %d : %d\n", s.ScoreLeft, s.ScoreRight);
}

// The game in a rally at 3 : 5, then played on until the left player wins.
void drawGame(const QDir &folder)
{
    Panel panel;
    Players players(panel);
    playToRally(panel, players, 3, 5);
    const game::GameState &s = panel.window.game().state();
    save(framed(panel.window, true), folder, QStringLiteral("game.png"));
    std::printf("game at %d : %d\n", s.ScoreLeft, s.ScoreRight);

    players.playTo(10, 5);
    if (named<platform::PreciseTimer>(panel.window, "Timer3").isEnabled())
        qFatal("the game did not end");
    save(framed(panel.window, true), folder, QStringLiteral("winner.png"));
    std::printf("won %d : %d\n", s.ScoreLeft, s.ScoreRight);
}

// The field through the same rally, one picture every `step` ticks.
void drawRallyFrames(const QDir &frames, int count, int step)
{
    Panel panel;
    Players players(panel);
    playToRally(panel, players, 3, 5);
    for (int i = 0; i < count * step; ++i) {
        players.tick(3, 5);
        if (i % step == 0) {
            const QString name =
                QStringLiteral("frame-%1.png").arg(i / step, 3, 10, QLatin1Char('0'));
            if (!grabbed(named<widgets::SurfaceWidget>(panel.window, "Picture2"))
                     .save(frames.filePath(name), "PNG"))
                qFatal("cannot write %s", qPrintable(frames.filePath(name)));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    app::Application application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the panel's pictures into FOLDER."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Where the PNGs go."));
    const QCommandLineOption rallyOption(QStringLiteral("rally-frames"),
                                         QStringLiteral("Also the frames of a rally, into FRAMES."),
                                         QStringLiteral("FRAMES"));
    parser.addOption(rallyOption);
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString rallyFrames = parser.value(rallyOption);
    QDir folder(parser.positionalArguments().first());
    if (!folder.mkpath(QStringLiteral(".")))
        qFatal("cannot create %s", qPrintable(folder.path()));

    drawPanel(folder);
    drawLightRun(folder);
    drawGame(folder);
    if (!rallyFrames.isEmpty()) {
        QDir frames(rallyFrames);
        if (!frames.mkpath(QStringLiteral(".")))
            qFatal("cannot create %s", qPrintable(frames.path()));
        drawRallyFrames(frames, 120, 3);
    }
    return 0;
}
