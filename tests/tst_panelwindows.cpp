#include "app/JoinedWindow.h"
#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "pixels/Pixels.h"
#include "support/ScriptedRandom.h"
#include "widgets/SurfaceWidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using boardwindow::BoardWindow;
using testsupport::shownLamps;

namespace {

// The panel as `--virtual` builds it: the two windows wired by the start-up code.
struct VirtualPanel
{
    board::VirtualBoard board;
    testsupport::ScriptedRandom random;
    app::MainWindow window{board, random, 5};
    BoardWindow boardWindow{board};

    VirtualPanel() { app::attachBoardWindow(window, boardWindow); }

    void click(const char *control)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(control));
        if (!button)
            qFatal("no control %s", control);
        button->click();
    }
};

} // namespace

class PanelWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void panelControlsReachTheLamps();
    void inputKeysWorkInTheMainWindow();
    void closingEitherWindowEndsBoth_data();
    void closingEitherWindowEndsBoth();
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
    std::unique_ptr<app::JoinedWindow> oneWindow;
    QWidget *shown = &panel.boardWindow;
    if (joined) {
        oneWindow = std::make_unique<app::JoinedWindow>(panel.window, panel.boardWindow);
        shown = oneWindow.get();
    } else {
        panel.window.show();
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    if (how == "main close")
        panel.window.close();
    else if (how == "ende")
        panel.click("Command3");
    else if (how == "board close")
        panel.boardWindow.close();
    else
        oneWindow->close();

    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!panel.window.isVisible());
    QVERIFY(!panel.boardWindow.isVisible());
    QVERIFY(!shown->isVisible());
    QCOMPARE(panel.board.isOpen(), !boardClosed);
}

// Where the window system places windows itself, both are shown in one window: each part
// as it is alone, side by side.
void PanelWindowsTest::joinedWindowShowsBothWhole()
{
    VirtualPanel panel;
    const QSize boardSize = panel.boardWindow.size();
    app::JoinedWindow joined(panel.window, panel.boardWindow);
    joined.show();
    QVERIFY(QTest::qWaitForWindowExposed(&joined));

    QCOMPARE(joined.windowTitle(), QString("Skendra K8055"));
    QVERIFY(!panel.window.isWindow());
    QVERIFY(!panel.boardWindow.isWindow());
    QCOMPARE(panel.window.geometry(),
             QRect(0, 0, app::MainWindow::ClientWidth, app::MainWindow::ClientHeight));
    const QRect board(panel.boardWindow.mapTo(&joined, QPoint(0, 0)), panel.boardWindow.size());
    QCOMPARE(board.size(), boardSize);
    QVERIFY(board.left() > panel.window.geometry().right());
    QVERIFY(joined.rect().contains(board));
    QCOMPARE(joined.minimumSize(), joined.maximumSize());

    // The panel's controls still reach the lamps, and the keys the inputs.
    panel.click("Command1");
    panel.click("Command2");
    QCOMPARE(shownLamps(panel.boardWindow), 0b01010101);
    QTest::keyPress(&joined, Qt::Key_O);
    QCOMPARE(panel.board.ReadAllDigital(), 8);
}

QTEST_MAIN(PanelWindowsTest)
#include "tst_panelwindows.moc"
