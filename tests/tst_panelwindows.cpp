#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "pixels/Pixels.h"
#include "support/ScriptedRandom.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

using boardwindow::BoardWindow;
using testsupport::shownLamps;

namespace {

// The panel as `--virtual` builds it: the two windows' contents wired by the start-up code,
// shown by it on request.
struct VirtualPanel
{
    board::VirtualBoard board;
    testsupport::ScriptedRandom random;
    std::unique_ptr<app::MainWindow> ownWindow =
        std::make_unique<app::MainWindow>(board, random, 5);
    std::unique_ptr<BoardWindow> ownBoardWindow = std::make_unique<BoardWindow>(board);
    app::MainWindow &window = *ownWindow;
    BoardWindow &boardWindow = *ownBoardWindow;
    std::vector<std::unique_ptr<QWidget>> windows;

    VirtualPanel() { app::attachBoardWindow(window, boardWindow); }

    // Frames both in windows and shows them; the windows take them.
    void show(bool joined)
    {
        windows = app::showPanel(std::move(ownWindow), std::move(ownBoardWindow), joined);
    }

    void click(const char *control)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(control));
        if (!button)
            qFatal("no control %s", control);
        button->click();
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
    void apartEachHasItsWindow();
    void joinedWindowShowsBothWhole();
};

void PanelWindowsTest::panelControlsReachTheLamps()
{
    VirtualPanel panel;
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Command2"); // Lichter 1,3,5,7
    QCOMPARE(shownLamps(panel.boardWindow), 0b01010101);
    panel.click("Command4"); // Lichter 2,4,6,8
    QCOMPARE(shownLamps(panel.boardWindow), 0b10101010);

    panel.click("Command5"); // Verbindung trennen: cleared, then closed
    QCOMPARE(panel.boardWindow.statusLabel().text(), QString("Karte 0: nicht verbunden"));
    QCOMPARE(shownLamps(panel.boardWindow), 0);
    panel.click("DigiAN"); // a closed board takes no writes
    QCOMPARE(shownLamps(panel.boardWindow), 0);

    // After connecting, the next light click sends the whole pattern again.
    panel.click("Command1");
    QCOMPARE(shownLamps(panel.boardWindow), 0);
    panel.click("Check2"); // Licht 1 an/aus
    QCOMPARE(shownLamps(panel.boardWindow), 0b11111110);
}

// The board window's keys hold the inputs while the main window has the keyboard.
void PanelWindowsTest::inputKeysWorkInTheMainWindow()
{
    VirtualPanel panel;
    panel.board.OpenDevice(0);
    QTest::keyPress(&panel.window, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 8);
    QVERIFY(panel.boardWindow.inputButton(4).isDown());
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
    QTest::newRow("joined: its close box") << "joined close" << true << false;
    QTest::newRow("joined: E N D E") << "ende" << true << true;
}

void PanelWindowsTest::closingEitherWindowEndsBoth()
{
    QFETCH(QString, how);
    QFETCH(bool, joined);
    QFETCH(bool, boardClosed);

    VirtualPanel panel;
    panel.click("Command1"); // Verbindung herstellen
    QSignalSpy unloaded(&panel.window, &app::MainWindow::unloaded);
    panel.show(joined);
    QCOMPARE(panel.windows.size(), joined ? 1u : 2u);
    for (const auto &window : panel.windows)
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    if (how == "main close" || how == "joined close")
        panel.window.window()->close();
    else if (how == "ende")
        panel.click("Command3");
    else
        panel.boardWindow.window()->close();

    QCOMPARE(unloaded.count(), 1);
    for (const auto &window : panel.windows)
        QVERIFY(!window->isVisible());
    QCOMPARE(panel.board.isOpen(), !boardClosed);
}

// Apart, each content has a window of its own: the board window beside the main window.
void PanelWindowsTest::apartEachHasItsWindow()
{
    VirtualPanel panel;
    const QSize boardSize = panel.boardWindow.size();
    panel.show(false);
    QWidget *main = panel.window.window();
    QWidget *board = panel.boardWindow.window();
    QVERIFY(main != &panel.window && board != &panel.boardWindow && main != board);
    QCOMPARE(main->windowTitle(), QString("Skendra K8055"));
    QCOMPARE(board->windowTitle(), QString("Virtuelle Karte"));
    QCOMPARE(main->size(), QSize(app::MainWindow::ClientWidth, app::MainWindow::ClientHeight));
    QCOMPARE(main->minimumSize(), main->maximumSize());
    QCOMPARE(board->size(), boardSize);
    QCOMPARE(board->minimumSize(), board->maximumSize());
    QCOMPARE(panel.window.geometry(), main->rect());
    QVERIFY(QTest::qWaitForWindowExposed(board));
    QTRY_VERIFY(board->frameGeometry().left() > main->frameGeometry().right());
}

// Where the window system places windows itself, both are shown in one window: each part
// as it is alone, side by side.
void PanelWindowsTest::joinedWindowShowsBothWhole()
{
    VirtualPanel panel;
    const QSize boardSize = panel.boardWindow.size();
    panel.show(true);
    QCOMPARE(panel.windows.size(), 1u);
    QWidget &joined = *panel.windows.front();
    QVERIFY(QTest::qWaitForWindowExposed(&joined));

    QCOMPARE(joined.windowTitle(), QString("Skendra K8055"));
    QCOMPARE(panel.window.window(), &joined);
    QCOMPARE(panel.boardWindow.window(), &joined);
    QCOMPARE(panel.window.geometry(),
             QRect(0, 0, app::MainWindow::ClientWidth, app::MainWindow::ClientHeight));
    const QRect board(panel.boardWindow.mapTo(&joined, QPoint(0, 0)), panel.boardWindow.size());
    QCOMPARE(board.size(), boardSize);
    QVERIFY(board.left() > panel.window.geometry().right());
    QVERIFY(joined.rect().contains(board));
    QCOMPARE(joined.minimumSize(), joined.maximumSize());

    // The panel's controls still reach the lamps, and the keys the inputs, even with nothing
    // focused in the window.
    panel.click("Command1");
    panel.click("Command2");
    QCOMPARE(shownLamps(panel.boardWindow), 0b01010101);
    QTest::keyPress(&joined, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 8);
}

QTEST_MAIN(PanelWindowsTest)
#include "tst_panelwindows.moc"
