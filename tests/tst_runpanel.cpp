// The program's start-up as a user meets it: runPanel() with its own wiring, not one a test
// built. The test starts itself a second time with the program's command line; that run is
// the program's own, app::runProgram() as main() calls it, and a hook set up with the
// application object plays the user.
//
// - "connect": clicks "Verbindung herstellen" once the window is up, prints the status line,
//   the driver's message and the virtual board's status, then ends with " E N D E".
// - "fail:<where>": runs the panel on a board that throws, as a fault inside a handler would,
//   from the call the part names, reached by real clicks and real timer ticks; once a box
//   shows, prints what it says and which windows are left, and confirms it.

#include "app/ControlPanel.h"
#include "app/Identity.h"
#include "app/RunPanel.h"
#include "support/BoxText.h"
#include "support/Named.h"
#include "support/RecordingBoard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Set, to the part to play, in the run that acts as the program.
constexpr char RunAsPanel[] = "K8055_TEST_RUN_AS_PANEL";
// Between the parts of what that run prints.
const QString Separator = QStringLiteral("\n----\n");

void print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Wherever it is shown: on its own, or joined with the board window on Wayland.
QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            return widget;
    return nullptr;
}

// The virtual board window's status line, wherever that window is shown.
QString boardStatus()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("status"))
            if (auto *label = qobject_cast<QLabel *>(widget))
                return label->text();
    return QStringLiteral("(no board window)");
}

// The sizes the window's icon comes in, "16,24,…"; "(no icon)" where it has none.
QString iconSizes(const QWidget &window)
{
    QList<int> widths;
    for (const QSize &size : window.window()->windowIcon().availableSizes())
        widths << size.width();
    std::sort(widths.begin(), widths.end());
    QStringList sizes;
    for (const int width : widths)
        sizes << QString::number(width);
    return sizes.isEmpty() ? QStringLiteral("(no icon)") : sizes.join(QLatin1Char(','));
}

void connectAndEnd()
{
    QWidget *window = mainWindow();
    if (!window)
        qFatal("no main window");
    window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    const auto boxes = window->findChildren<QMessageBox *>();
    print(window->findChild<QLabel *>(QStringLiteral("Label1"))->text() + Separator +
          (boxes.size() == 1 && boxes.first()->isVisible() ? testsupport::boxText(*boxes.first())
                                                           : QStringLiteral("(no message)")) +
          Separator + boardStatus() + Separator + iconSizes(*window));
    window->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
}

// The board a "fail:" run plays on.
testsupport::RecordingBoard *failingBoard = nullptr;

void click(const char *control)
{
    testsupport::named<QPushButton>(*mainWindow(), control).click();
}

// Arms the board to throw where the part says, the way a user gets there; a tick's fault
// comes from the running timer.
void failAndConfirm(const QByteArray &where)
{
    if (!mainWindow() || !failingBoard)
        qFatal("no main window or no board");
    testsupport::RecordingBoard &board = *failingBoard;
    if (where == "connect") {
        board.failOn = QStringLiteral("OpenDevice");
        click("Command1"); // Verbindung herstellen
    } else if (where == "write") {
        click("Command1");
        board.failOn = QStringLiteral("WriteAllDigital");
        testsupport::named<QCheckBox>(*mainWindow(), "Check2").click(); // Licht 1 an/aus
    } else if (where == "game tick") {
        click("Command1");
        click("Command6"); // Pong starten >>
        board.failOn = QStringLiteral("ReadAllDigital");
    } else if (where == "light-run tick") {
        click("Command1");
        click("Check1"); // Daten Senden
        board.failOn = QStringLiteral("WriteAllDigital");
    } else {
        qFatal("no such part: %s", where.constData());
    }
    // Looks for the box until it shows.
    auto *watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [watch] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch->stop();
        QStringList left;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != box && window->isVisible())
                left << window->windowTitle();
        print(box->text() + Separator + left.join(QLatin1Char(',')));
        box->button(QMessageBox::Ok)->click();
    });
    watch->start(20);
}

// Once the windows are up: play the part asked for. The board's window comes in the event
// loop's first turn, after the panel's, so the user acts in the second.
void playTheUser()
{
    const QByteArray part = qgetenv(RunAsPanel);
    if (part.isEmpty())
        return;
    QTimer::singleShot(0, [part] {
        QTimer::singleShot(0, [part] {
            if (part == "connect")
                connectAndEnd();
            else
                failAndConfirm(part.mid(part.indexOf(':') + 1));
        });
    });
}
Q_COREAPP_STARTUP_FUNCTION(playTheUser)

struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

// driverLog: a file for the fake driver to write its calls to, one a line.
Run runPanel(const QByteArray &part, const QStringList &arguments, const QString &driverLog = {})
{
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!driverLog.isEmpty())
        environment.insert(QStringLiteral("FAKE_DRIVER_LOG"), driverLog);
    environment.insert(QLatin1String(RunAsPanel), QString::fromLatin1(part));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program's own messages as Qt prints them by default.
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    // Where Windows has no console for it, Qt would send them to the debugger instead.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    panel.setProcessEnvironment(environment);
    panel.start(QCoreApplication::applicationFilePath(), arguments);
    Run run;
    // Emulated 32-bit Windows takes its time to start a Qt program.
    if (!panel.waitForFinished(240'000) || panel.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = panel.exitCode();
    // Windows writes a text stream's line ends as CR LF.
    const auto text = [](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    run.out = text(panel.readAllStandardOutput()).split(Separator);
    run.err = text(panel.readAllStandardError());
    return run;
}

} // namespace

class RunPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void aDriverFaultIsToldAsThePanelThenBehaves_data();
    void aDriverFaultIsToldAsThePanelThenBehaves();
    void aFaultInAHandlerIsShownThenEndsTheProgram_data();
    void aFaultInAHandlerIsShownThenEndsTheProgram();
    void connectsAtTheCardAddressGiven_data();
    void connectsAtTheCardAddressGiven();
};

void RunPanelTest::aDriverFaultIsToldAsThePanelThenBehaves_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("status");
    // What the message must name.
    QTest::addColumn<QString>("named");
    const QString fakes = QStringLiteral(FAKE_DRIVER_DIR);
    // A driver of another version: the card answers, the one function is missing.
    QTest::newRow("without ClearAllDigital")
        << fakes + "/noClearAllDigital/" FAKE_DRIVER_FILE << "Status: Verbunden"
        << "„ClearAllDigital“";
    QTest::newRow("without OpenDevice")
        << fakes + "/noOpenDevice/" FAKE_DRIVER_FILE << "Card  0 not found"
        << "„OpenDevice“";
    QTest::newRow("not installed") << "k8055d_not_installed"
                                   << "Card  0 not found"
                                   << "k8055d_not_installed";
}

void RunPanelTest::aDriverFaultIsToldAsThePanelThenBehaves()
{
    QFETCH(QString, driver);
    QFETCH(QString, status);
    QFETCH(QString, named);
    const Run run = runPanel("connect", {QStringLiteral("--driver"), driver});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.size(), 4);
    QCOMPARE(run.out[0], status);
    const QString message = run.out[1];
    QVERIFY2(message.contains(named), qPrintable(message));
    // Nothing the panel then contradicts.
    QCOMPARE(message.contains("„Card  0 not found“"), status == "Card  0 not found");
    QVERIFY2(!message.contains("keine Karte"), qPrintable(message));
    // Standard error carries the same words, the system's own among them, under the program's
    // name: the box's headline first, then each of its lines.
    const QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(run.err.contains(QString::fromUtf8(app::identity::Name) + ": " + lines.first()),
             qPrintable(run.err));
    for (const QString &line : lines)
        QVERIFY2(run.err.contains(line.trimmed()), qPrintable(line + "\n---\n" + run.err));
}

void RunPanelTest::aFaultInAHandlerIsShownThenEndsTheProgram_data()
{
    QTest::addColumn<QByteArray>("where");
    QTest::addColumn<QString>("function");
    QTest::newRow("connecting") << QByteArray("connect") << "OpenDevice";
    QTest::newRow("a light box's write") << QByteArray("write") << "WriteAllDigital";
    QTest::newRow("a read in a game tick") << QByteArray("game tick") << "ReadAllDigital";
    QTest::newRow("a light-run tick") << QByteArray("light-run tick") << "WriteAllDigital";
}

// Wherever a handler fails, the guard round it stops the panel there: the fault on standard
// error, the windows gone, then a box, then status 1. Without the guard, Qt would end the
// program on the spot.
void RunPanelTest::aFaultInAHandlerIsShownThenEndsTheProgram()
{
    QFETCH(QByteArray, where);
    QFETCH(QString, function);
    const Run run = runPanel("fail:" + where, {});
    const QString text = QStringLiteral("Programmfehler: Testfehler in %1.\n\nDas Programm wird "
                                        "beendet.")
                             .arg(function);
    QCOMPARE(run.exitCode, EXIT_FAILURE);
    // The box, with neither window left behind it, then the status.
    QCOMPARE(run.out, QStringList({text, QString()}));
    QVERIFY2(run.err.contains(QString::fromUtf8(app::identity::Name) + ": " + text),
             qPrintable(run.err));
}

void RunPanelTest::connectsAtTheCardAddressGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("status");
    // What the driver's message quotes, or that there is none.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boardStatus");
    // The driver's first calls, as the fake driver logs them; empty on the virtual board.
    QTest::addColumn<QStringList>("calls");

    const QString fake = QStringLiteral(FAKE_DRIVER_DIR "/complete/" FAKE_DRIVER_FILE);
    const QString noOpenDevice = QStringLiteral(FAKE_DRIVER_DIR "/noOpenDevice/" FAKE_DRIVER_FILE);
    const QString none = QStringLiteral("(no message)");
    const QString noBoardWindow = QStringLiteral("(no board window)");
    QTest::newRow("virtual board, card 2")
        << QStringList{"--virtual", "--card", "2"} << "Status: Verbunden" << none
        << "Karte 2: verbunden" << QStringList{};
    QTest::newRow("virtual board, no option") << QStringList{"--virtual"} << "Status: Verbunden"
                                              << none << "Karte 0: verbunden" << QStringList{};
    // The fake driver answers at card address 0 only.
    QTest::newRow("driver, card 2")
        << QStringList{"--driver", fake, "--card=2"} << "Card  2 not found" << none << noBoardWindow
        << QStringList{"ClearAllDigital", "OpenDevice(2)"};
    QTest::newRow("driver, no option")
        << QStringList{"--driver", fake} << "Status: Verbunden" << none << noBoardWindow
        << QStringList{"ClearAllDigital", "OpenDevice(0)"};
    QTest::newRow("driver without OpenDevice, card 3")
        << QStringList{"--card", "3", "--driver", noOpenDevice} << "Card  3 not found"
        << "„Card  3 not found“" << noBoardWindow << QStringList{"ClearAllDigital"};
}

void RunPanelTest::connectsAtTheCardAddressGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(QString, boardStatus);
    QFETCH(QStringList, calls);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString log = folder.filePath(QStringLiteral("calls.log"));
    const Run run = runPanel("connect", arguments, log);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out.size(), 4);
    QCOMPARE(run.out[0], status);
    QVERIFY2(run.out[1].contains(message), qPrintable(run.out[1]));
    QCOMPARE(run.out[2], boardStatus);
    // The window has its icon once it is up, at the sizes it is drawn at.
    QCOMPARE(run.out[3], QString("16,24,32,48,64,256"));
    QFile logged(log);
    const QStringList made =
        logged.open(QIODevice::ReadOnly | QIODevice::Text)
            ? QString::fromUtf8(logged.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            : QStringList{};
    QCOMPARE(made.mid(0, calls.size()), calls);
}

int main(int argc, char *argv[])
{
    if (qgetenv(RunAsPanel).startsWith("fail:")) {
        return app::runPanel(argc, argv, app::Options{}, [](const app::Options &) {
            auto board = std::make_unique<testsupport::RecordingBoard>();
            failingBoard = board.get();
            return app::PanelBoard(std::move(board));
        });
    }
    if (qEnvironmentVariableIsSet(RunAsPanel))
        return app::runProgram(argc, argv);
    QCoreApplication application(argc, argv);
    RunPanelTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runpanel.moc"
