#include "app/ControlPanel.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "boardwindow/Lamp.h"
#include "pixels/Pixels.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"
#include "support/Try.h"
#include "widgets/FrameWatch.h"
#include "widgets/Placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

using boardwindow::BoardView;
using boardwindow::Lamp;
using testsupport::named;

namespace {

int shownLamps(BoardView &view)
{
    return testsupport::shownLamps<Lamp>(view);
}

} // namespace

namespace {

// The panel as `--virtual` builds it: the two contents, taken and wired by the windows'
// owner, framed apart or joined, and shown on request.
struct VirtualPanel
{
    board::VirtualBoard board;
    testsupport::ScriptedRandom random;
    std::unique_ptr<app::ControlPanel> ownPanel =
        std::make_unique<app::ControlPanel>(board, random, 5);
    std::unique_ptr<BoardView> ownBoardView = std::make_unique<BoardView>(board);
    app::ControlPanel &window = *ownPanel;
    BoardView &boardView = *ownBoardView;
    std::unique_ptr<app::PanelWindows> owner;

    // withBoard: whether the owner takes the board view too.
    explicit VirtualPanel(std::int32_t card = board::DefaultCardAddress, bool joined = false,
                          bool withBoard = true)
        : board(card)
    {
        window.setCardAddress(card);
        owner = std::make_unique<app::PanelWindows>(
            std::move(ownPanel), withBoard ? std::move(ownBoardView) : nullptr, joined);
    }

    void show() { owner->show(); }
    std::vector<QWidget *> windows() const { return owner->windows(); }

    void click(const char *control)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(control));
        if (!button)
            qFatal("no control %s", control);
        button->click();
    }
};

// Whether the light run's and the game's timers tick.
bool timersRun(const app::ControlPanel &panel)
{
    return named<platform::PreciseTimer>(panel, "Timer1").isEnabled() &&
           named<platform::PreciseTimer>(panel, "Timer3").isEnabled();
}
bool timersStopped(const app::ControlPanel &panel)
{
    return !named<platform::PreciseTimer>(panel, "Timer1").isEnabled() &&
           !named<platform::PreciseTimer>(panel, "Timer3").isEnabled();
}

// The hide events a widget got: "spontaneous" (the window system's, as for a minimised
// window) or "hidden" (the program's).
struct HidesSeen : QObject
{
    explicit HidesSeen(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            seen += QLatin1String(event->spontaneous() ? "spontaneous" : "hidden");
        return false;
    }
    QString seen;
};

// A content that refuses to close while it is installed.
struct RefuseClose : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

// Whether a key press reached its widget.
class KeySeen : public QObject
{
public:
    KeySeen(QWidget &widget, int key, bool &seen) : key_(key), seen_(seen)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key_)
            seen_ = true;
        return false;
    }

private:
    int key_;
    bool &seen_;
};

} // namespace

class PanelWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void panelControlsReachTheLamps();
    void inputKeysWorkInTheMainWindow();
    void onlyPlainKeysOfThePanelHoldInputs_data();
    void onlyPlainKeysOfThePanelHoldInputs();
    void closingEitherWindowEndsBoth_data();
    void closingEitherWindowEndsBoth();
    void aRefusedCloseChangesNothing();
    void hiddenOrMinimisedBothRunsGoOn_data();
    void hiddenOrMinimisedBothRunsGoOn();
    void apartEachHasItsWindow();
    void aloneCentredWithTheFrameOnce();
    void joinedWindowShowsBothWhole();
    void titleNamesAnyCardButTheFirst_data();
    void titleNamesAnyCardButTheFirst();
};

void PanelWindowsTest::panelControlsReachTheLamps()
{
    VirtualPanel panel;
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Command2"); // Lichter 1,3,5,7
    TRY_COMPARE(shownLamps(panel.boardView), 0b01010101);
    panel.click("Command4"); // Lichter 2,4,6,8
    TRY_COMPARE(shownLamps(panel.boardView), 0b10101010);

    panel.click("Command5"); // Verbindung trennen: cleared, then closed
    QCOMPARE(named<QLabel>(panel.boardView, "status").text(), QString("Karte 0: nicht verbunden"));
    TRY_COMPARE(shownLamps(panel.boardView), 0);
    panel.click("DigiAN"); // a closed board takes no writes
    TRY_COMPARE(shownLamps(panel.boardView), 0);

    // After connecting, the next light click sends the whole pattern again.
    panel.click("Command1");
    TRY_COMPARE(shownLamps(panel.boardView), 0);
    panel.click("Check2"); // Licht 1 an/aus
    TRY_COMPARE(shownLamps(panel.boardView), 0b11111110);
}

// The board window's keys hold the inputs while the main window has the keyboard.
void PanelWindowsTest::inputKeysWorkInTheMainWindow()
{
    VirtualPanel panel;
    panel.board.OpenDevice(0);
    QTest::keyPress(&panel.window, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 8);
    QVERIFY(named<QPushButton>(panel.boardView, "input4").isDown());
    QTest::keyRelease(&panel.window, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 0);
}

void PanelWindowsTest::onlyPlainKeysOfThePanelHoldInputs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("inMessageBox");
    QTest::addColumn<int>("held");
    QTest::newRow("W") << int(Qt::Key_W) << Qt::KeyboardModifiers() << false << 1;
    QTest::newRow("Shift+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false
                             << 1;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                            << 0;
    QTest::newRow("Alt+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::AltModifier) << false
                           << 0;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                            << 0;
    QTest::newRow("Meta+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::MetaModifier) << false
                            << 0;
    // A message box of the panel is a window of its own: what is typed there is its own.
    QTest::newRow("W in a message box") << int(Qt::Key_W) << Qt::KeyboardModifiers() << true << 0;
}

// Keys hold inputs only as plain keys, and only in the panel's own windows; everything else
// passes on to whoever it was meant for.
void PanelWindowsTest::onlyPlainKeysOfThePanelHoldInputs()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, inMessageBox);
    QFETCH(int, held);

    VirtualPanel panel;
    panel.click("Command1"); // Verbindung herstellen
    QWidget *target = &panel.window;
    if (inMessageBox) {
        panel.window.reportDriverFault(QStringLiteral("Eine Meldung"));
        target = panel.window.findChild<QMessageBox *>();
        QVERIFY(target);
    }
    bool passedOn = false;
    KeySeen seen(*target, key, passedOn);
    QTest::keyPress(target, Qt::Key(key), modifiers);
    QCOMPARE(panel.board.ReadAllDigital(), held);
    QCOMPARE(passedOn, held == 0);
    QTest::keyRelease(target, Qt::Key(key), modifiers);
    QCOMPARE(panel.board.ReadAllDigital(), 0);
}

void PanelWindowsTest::closingEitherWindowEndsBoth_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("joined");
    // Only " E N D E" runs a handler, which closes the board; a close box runs none.
    QTest::addColumn<bool>("boardClosed");
    QTest::newRow("main window's close box") << "main close" << false << false;
    QTest::newRow("E N D E") << "ende" << false << true;
    QTest::newRow("board window closed by the window system") << "board close" << false << false;
    QTest::newRow("joined: its close box") << "main close" << true << false;
    QTest::newRow("joined: E N D E") << "ende" << true << true;
}

void PanelWindowsTest::closingEitherWindowEndsBoth()
{
    QFETCH(QString, how);
    QFETCH(bool, joined);
    QFETCH(bool, boardClosed);

    VirtualPanel panel(board::DefaultCardAddress, joined);
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Check1");   // Daten Senden
    panel.click("Command6"); // Pong starten >>
    QVERIFY(timersRun(panel.window));
    panel.show();
    QSignalSpy closed(panel.owner.get(), &app::PanelWindows::closed);
    const std::vector<QWidget *> windows = panel.windows();
    QCOMPARE(windows.size(), joined ? 1u : 2u);
    for (QWidget *window : windows)
        QVERIFY(QTest::qWaitForWindowExposed(window));
    // Told when no window shows any more.
    int showingWhenTold = -1;
    connect(panel.owner.get(), &app::PanelWindows::closed, this, [&] {
        showingWhenTold = static_cast<int>(std::count_if(
            windows.begin(), windows.end(), [](QWidget *window) { return window->isVisible(); }));
    });

    if (how == "main close")
        windows.front()->close();
    else if (how == "ende")
        panel.click("Command3");
    else
        windows.back()->close();

    QCOMPARE(closed.count(), 1);
    QCOMPARE(showingWhenTold, 0);
    for (QWidget *window : windows)
        QVERIFY(!window->isVisible());
    // Nothing ticks on while the event loop winds down, and the button ends with its run.
    QVERIFY(timersStopped(panel.window));
    QVERIFY(!named<QPushButton>(panel.window, "Check1").isChecked());
    QCOMPARE(panel.board.isOpen(), !boardClosed);
}

// Every content is asked before any window closes, and asking changes nothing: one that
// refuses keeps every window open, the light run and the game running, the board untouched
// by the close, and nothing told.
void PanelWindowsTest::aRefusedCloseChangesNothing()
{
    RefuseClose refuse;
    testsupport::RecordingBoard heard; // the control panel's board, every call recorded
    board::VirtualBoard shown;
    testsupport::ScriptedRandom random;
    auto ownPanel = std::make_unique<app::ControlPanel>(heard, random, 5);
    auto ownView = std::make_unique<BoardView>(shown);
    app::ControlPanel &panel = *ownPanel;
    BoardView &view = *ownView;
    QSignalSpy ended(&panel, &app::ControlPanel::endRequested);
    QSignalSpy faulted(&panel, &app::ControlPanel::faulted);
    for (const char *control : {"Command1", "Check1", "Command6"}) // connect, run, play
        named<QAbstractButton>(panel, QLatin1String(control)).click();
    QVERIFY(timersRun(panel));

    view.installEventFilter(&refuse);
    app::PanelWindows owner(std::move(ownPanel), std::move(ownView), false);
    owner.show();
    QSignalSpy closed(&owner, &app::PanelWindows::closed);
    const std::vector<QWidget *> windows = owner.windows();
    for (QWidget *window : windows)
        QVERIFY(QTest::qWaitForWindowExposed(window));

    const qsizetype calls = heard.calls.size();
    QVERIFY(!windows.front()->close());
    QVERIFY(!windows.back()->close());
    owner.close();
    // No event loop ran in between, so no tick could call the board either.
    QCOMPARE(heard.calls.size(), calls);
    QVERIFY(timersRun(panel));
    for (QWidget *window : windows)
        QVERIFY(window->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(faulted.count(), 0);

    // " E N D E" makes its handler's board calls first; its close is refused as well.
    named<QAbstractButton>(panel, "Command3").click();
    QVERIFY(timersRun(panel));
    for (QWidget *window : windows)
        QVERIFY(window->isVisible());
    QCOMPARE(closed.count(), 0);

    view.removeEventFilter(&refuse);
    QVERIFY(windows.back()->close());
    for (QWidget *window : windows)
        QVERIFY(!window->isVisible());
    QVERIFY(timersStopped(panel));
    QCOMPARE(closed.count(), 1);
}

void PanelWindowsTest::hiddenOrMinimisedBothRunsGoOn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("joined");
    // The window system hides a minimised window's contents (a spontaneous hide).
    QTest::newRow("minimised and restored") << "minimise" << false;
    QTest::newRow("joined: minimised and restored") << "minimise" << true;
    // The program's own hide, which no window of the panel makes today.
    QTest::newRow("hidden and shown again") << "hide" << false;
    QTest::newRow("board's window hidden and shown again") << "hide board" << false;
}

// The runs follow the user, not what shows: while a window of the panel is minimised or hidden
// the light run and the game go on, and after it "Daten Senden" and the run still agree.
void PanelWindowsTest::hiddenOrMinimisedBothRunsGoOn()
{
    QFETCH(QString, how);
    QFETCH(bool, joined);

    VirtualPanel panel(board::DefaultCardAddress, joined);
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Check1");   // Daten Senden
    panel.click("Command6"); // Pong starten >>
    panel.show();
    const std::vector<QWidget *> windows = panel.windows();
    for (QWidget *window : windows)
        QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *window = how == "hide board" ? windows.back() : windows.front();
    QSignalSpy closed(panel.owner.get(), &app::PanelWindows::closed);
    HidesSeen hides(panel.window);

    if (how == "minimise")
        window->showMinimized();
    else
        window->hide();
    if (how != "hide board")
        QCOMPARE(hides.seen, how == "minimise" ? "spontaneous" : "hidden");
    QVERIFY(timersRun(panel.window));
    // Both go on ticking meanwhile.
    QSignalSpy runTicks(&named<platform::PreciseTimer>(panel.window, "Timer1"),
                        &platform::PreciseTimer::timeout);
    QSignalSpy gameTicks(&named<platform::PreciseTimer>(panel.window, "Timer3"),
                         &platform::PreciseTimer::timeout);
    TRY_VERIFY(runTicks.count() > 2 && gameTicks.count() > 2);
    if (how == "minimise")
        window->showNormal();
    else
        window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(timersRun(panel.window));
    QCOMPARE(closed.count(), 0);

    auto &sending = named<QPushButton>(panel.window, "Check1");
    QVERIFY(sending.isChecked());
    // The next click stops the run it shows, and raises the button.
    sending.click();
    QVERIFY(!sending.isChecked());
    QVERIFY(!named<platform::PreciseTimer>(panel.window, "Timer1").isEnabled());
    QCOMPARE(panel.window.lightRun().RunPos(), 0);
}

// Apart, each content has a window of its own: the board's beside the control panel's, which
// keeps the keyboard, on "Verbindung herstellen".
void PanelWindowsTest::apartEachHasItsWindow()
{
    VirtualPanel panel;
    const QSize boardSize = panel.boardView.size();
    panel.show();
    QWidget *main = panel.window.window();
    QWidget *board = panel.boardView.window();
    QVERIFY(main != &panel.window && board != &panel.boardView && main != board);
    QCOMPARE(panel.windows(), (std::vector<QWidget *>{main, board}));
    QCOMPARE(board->windowTitle(), QString("Virtuelle Karte"));
    QCOMPARE(main->size(), QSize(app::ControlPanel::ClientWidth, app::ControlPanel::ClientHeight));
    QCOMPARE(main->minimumSize(), main->maximumSize());
    QVERIFY(!(main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(board->size(), boardSize);
    QCOMPARE(board->minimumSize(), board->maximumSize());
    QCOMPARE(panel.window.geometry(), main->rect());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(QTest::qWaitForWindowExposed(board));

    QVERIFY(board->windowFlags() & Qt::WindowCloseButtonHint);
    TRY_VERIFY(board->frameGeometry().left() > main->frameGeometry().right());
    // Once: the watches are gone, and nothing else moves the windows.
    TRY_VERIFY(main->findChildren<widgets::FrameWatch *>().isEmpty());
    TRY_VERIFY(board->findChildren<widgets::FrameWatch *>().isEmpty());
    main->move(10, 10);
    QTest::qWait(50);
    QCOMPARE(main->frameGeometry().topLeft(), QPoint(10, 10));

    // The keyboard goes there whenever the window is active (the offscreen platform activates
    // whichever window shows last, where a window manager would keep the first).
    QCOMPARE(main->focusWidget(), &named<QPushButton>(panel.window, "Command1"));
}

// Without the board, the control panel's window is centred with the frame the window system
// gives (the offscreen platform draws a 2 px one), once.
void PanelWindowsTest::aloneCentredWithTheFrameOnce()
{
    VirtualPanel panel(board::DefaultCardAddress, false, false);
    // Framed, the window keeps the focus its content chose, before anything is shown.
    QCOMPARE(panel.windows().front()->focusWidget(), &named<QPushButton>(panel.window, "Command1"));
    panel.owner->show();
    QCOMPARE(panel.windows().size(), 1u);
    QWidget *main = panel.windows().front();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const QMargins frame = main->windowHandle()->frameMargins();
    QVERIFY(!frame.isNull());
    TRY_COMPARE(main->frameGeometry().topLeft(),
                widgets::placement::centredFramePosition(main->size(), frame,
                                                         main->screen()->availableGeometry()));
    TRY_VERIFY(main->findChildren<widgets::FrameWatch *>().isEmpty());
    main->move(10, 10);
    QTest::qWait(50);
    QCOMPARE(main->frameGeometry().topLeft(), QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCOMPARE(QApplication::focusWidget(), &named<QPushButton>(panel.window, "Command1"));
}

// Where the window system places windows itself, both are shown in one window: each part
// as it is alone, side by side.
void PanelWindowsTest::joinedWindowShowsBothWhole()
{
    VirtualPanel panel(board::DefaultCardAddress, true);
    const QSize boardSize = panel.boardView.size();
    panel.show();
    QCOMPARE(panel.windows().size(), 1u);
    QWidget &joined = *panel.windows().front();
    QVERIFY(QTest::qWaitForWindowExposed(&joined));

    QCOMPARE(panel.window.window(), &joined);
    QCOMPARE(panel.boardView.window(), &joined);
    QCOMPARE(panel.window.geometry(),
             QRect(0, 0, app::ControlPanel::ClientWidth, app::ControlPanel::ClientHeight));
    const QRect board(panel.boardView.mapTo(&joined, QPoint(0, 0)), panel.boardView.size());
    QCOMPARE(board.size(), boardSize);
    QVERIFY(board.left() > panel.window.geometry().right());
    QVERIFY(joined.rect().contains(board));
    QCOMPARE(joined.minimumSize(), joined.maximumSize());
    QVERIFY(QTest::qWaitForWindowActive(&joined));
    QCOMPARE(QApplication::focusWidget(), &named<QPushButton>(panel.window, "Command1"));

    // The panel's controls still reach the lamps, and the keys the inputs.
    panel.click("Command1");
    panel.click("Command2");
    TRY_COMPARE(shownLamps(panel.boardView), 0b01010101);
    QTest::keyPress(&joined, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 8);
}

void PanelWindowsTest::titleNamesAnyCardButTheFirst_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QString>("title");
    QTest::newRow("card 0") << 0 << false << "Skendra K8055";
    QTest::newRow("card 2") << 2 << false << "Skendra K8055 – Karte 2";
    QTest::newRow("joined, card 0") << 0 << true << "Skendra K8055";
    QTest::newRow("joined, card 3") << 3 << true << "Skendra K8055 – Karte 3";
}

void PanelWindowsTest::titleNamesAnyCardButTheFirst()
{
    QFETCH(int, card);
    QFETCH(bool, joined);
    QFETCH(QString, title);
    VirtualPanel panel(card, joined);
    panel.show();
    const auto boardTitle = [&] {
        return joined ? named<QLabel>(*panel.windows().front(), "BoardViewTitle").text()
                      : panel.windows().back()->windowTitle();
    };
    QCOMPARE(panel.windows().front()->windowTitle(), title);
    QCOMPARE(boardTitle(), QString("Virtuelle Karte"));

    // Framed, each content's title is still followed, and a screen reader's name for the part.
    panel.window.setCardAddress(card + 1);
    QCOMPARE(panel.windows().front()->windowTitle(),
             QStringLiteral("Skendra K8055 – Karte %1").arg(card + 1));
    panel.boardView.setWindowTitle(QStringLiteral("Virtuelle Karte 2"));
    QCOMPARE(boardTitle(), QString("Virtuelle Karte 2"));
    if (joined)
        QCOMPARE(panel.boardView.accessibleName(), QString("Virtuelle Karte 2"));
}

QTEST_MAIN(PanelWindowsTest)
#include "tst_panelwindows.moc"
