// A driver named on the command line by a path with Cyrillic, Chinese and Greek in it, as a
// user folder may be named: the program reads the path as the system holds it and connects.
// On Windows the arguments main() is given are in the ANSI code page, which has none of these
// characters (a German or English Windows has code page 1252): read from there, the path
// arrives with "?" in it and the file is not found.
//
// The test starts itself a second time with the path on its command line, as a user would
// start the program; that run is the program's own, app::runProgram() as main() calls it, and
// clicks "Verbindung herstellen" once the window is up. The stand-in driver logs the calls it gets.

#include "app/RunPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// Set in the run that acts as the program.
constexpr char RunAsPanel[] = "K8055_TEST_RUN_AS_PANEL";
const QString Folder = QStringLiteral("Треугольник 三角 Ωmega");

// Once the window is up: connect, print the status line, end.
void connectOnceShown()
{
    if (!qEnvironmentVariableIsSet(RunAsPanel))
        return;
    QTimer::singleShot(0, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *connectButton = window->findChild<QPushButton *>(QStringLiteral("Command1"));
            auto *status = window->findChild<QLabel *>(QStringLiteral("Label1"));
            if (!connectButton || !status)
                continue;
            connectButton->click();
            std::fputs(status->text().toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
        QCoreApplication::exit(0);
    });
}
Q_COREAPP_STARTUP_FUNCTION(connectOnceShown)

// The panel started with the driver ended well, said it connected, and the driver was opened.
void connectedThrough(QProcess &panel, const QString &log)
{
    QVERIFY(panel.waitForFinished(240'000));
    // What went wrong, should it: the driver's fault or the command line's error.
    const QByteArray errors = panel.readAllStandardError();
    QVERIFY2(panel.exitStatus() == QProcess::NormalExit && panel.exitCode() == 0,
             errors.constData());
    QCOMPARE(QString::fromUtf8(panel.readAllStandardOutput()), QStringLiteral("Status: Verbunden"));
    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n')).contains("OpenDevice(0)"));
}

} // namespace

class UnicodeDriverTest : public QObject
{
    Q_OBJECT

private slots:
    void driverInAFolderOutsideTheCodePageConnects();
    void driverInAFolderNamedInNoUtf8Connects();
};

void UnicodeDriverTest::driverInAFolderOutsideTheCodePageConnects()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(Folder));
    const QString driver = work.filePath(Folder + QStringLiteral("/" FAKE_DRIVER_FILE));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_DRIVER_DIR "/complete/" FAKE_DRIVER_FILE), driver));
    QVERIFY(QFile::exists(driver));
    const QString log = work.filePath(QStringLiteral("calls.log"));

    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(RunAsPanel), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FAKE_DRIVER_LOG"), QDir::toNativeSeparators(log));
    panel.setProcessEnvironment(environment);
    // Written as the system writes paths, with backslashes on Windows.
    panel.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--driver"), QDir::toNativeSeparators(driver)});
    // Emulated 32-bit Windows takes its time to start a Qt program.
    connectedThrough(panel, log);
}

// On Linux a name is bytes, which need not be UTF-8: a folder named in Latin-1 ("Gr\xf6\xdfe"),
// given on the command line as its bytes, is the folder loaded from. The shell makes it and
// hands the bytes over; QProcess would pass the name as text.
void UnicodeDriverTest::driverInAFolderNamedInNoUtf8Connects()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows holds the command line in UTF-16");
#else
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString log = work.filePath(QStringLiteral("calls.log"));
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(RunAsPanel), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FAKE_DRIVER_LOG"), log);
    panel.setProcessEnvironment(environment);
    panel.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("folder=$(printf '%s/Gr\\366\\337e' \"$1\") && mkdir \"$folder\" && "
                        "cp \"$2\" \"$folder/\" && exec \"$0\" --driver \"$folder/$3\""),
         QCoreApplication::applicationFilePath(), work.path(),
         QStringLiteral(FAKE_DRIVER_DIR "/complete/" FAKE_DRIVER_FILE),
         QStringLiteral(FAKE_DRIVER_FILE)});
    connectedThrough(panel, log);
#endif
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(RunAsPanel))
        return app::runProgram(argc, argv);
    QCoreApplication application(argc, argv);
    UnicodeDriverTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unicodedriver.moc"
