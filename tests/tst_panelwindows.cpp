#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "support/ScriptedRandom.h"
#include "widgets/SurfaceWidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using boardwindow::BoardWindow;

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
    // The outputs as the lamps show them, output n in bit n-1.
    int shownLamps() const
    {
        int bits = 0;
        for (int n = 1; n <= 8; ++n) {
            const QPoint centre = BoardWindow::lampBox(n).center();
            if (boardWindow.lamps().canvas().pixel(centre.x(), centre.y()) == BoardWindow::LampOn)
                bits |= 1 << (n - 1);
        }
        return bits;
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
};

void PanelWindowsTest::panelControlsReachTheLamps()
{
    VirtualPanel panel;
    panel.click("Command1"); // Verbindung herstellen
    panel.click("Command2"); // Lichter 1,3,5,7
    QCOMPARE(panel.shownLamps(), 0b01010101);
    panel.click("Command4"); // Lichter 2,4,6,8
    QCOMPARE(panel.shownLamps(), 0b10101010);

    panel.click("Command5"); // Verbindung trennen: cleared, then closed
    QCOMPARE(panel.boardWindow.statusLabel().text(), QString("Karte 0: geschlossen"));
    QCOMPARE(panel.shownLamps(), 0);
    panel.click("DigiAN"); // a closed board takes no writes
    QCOMPARE(panel.shownLamps(), 0);

    // After connecting, the next light click sends the whole pattern again.
    panel.click("Command1");
    QCOMPARE(panel.shownLamps(), 0);
    panel.click("Check2"); // Licht 1 an/aus
    QCOMPARE(panel.shownLamps(), 0b11111110);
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
    QTest::newRow("main window's close box") << "main close";
    QTest::newRow("E N D E") << "ende";
    QTest::newRow("board window closed by the window system") << "board close";
}

void PanelWindowsTest::closingEitherWindowEndsBoth()
{
    QFETCH(QString, how);

    VirtualPanel panel;
    QSignalSpy unloaded(&panel.window, &app::MainWindow::unloaded);
    panel.window.show();
    panel.boardWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.boardWindow));

    if (how == "main close")
        panel.window.close();
    else if (how == "ende")
        panel.click("Command3");
    else
        panel.boardWindow.close();

    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!panel.window.isVisible());
    QVERIFY(!panel.boardWindow.isVisible());
}

QTEST_MAIN(PanelWindowsTest)
#include "tst_panelwindows.moc"
