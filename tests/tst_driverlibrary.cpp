#include "board/DriverLibraryBoard.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using board::DriverLibraryBoard;

namespace {

const QString fakeDir = QStringLiteral(FAKE_DRIVER_DIR);
// The fakes' file name: the real driver's name on this system.
const QString fakeFile = QStringLiteral(FAKE_DRIVER_FILE);

// Counts the lookups the board makes, to show each function is looked up once.
class CountingBoard : public DriverLibraryBoard
{
public:
    using DriverLibraryBoard::DriverLibraryBoard;
    QStringList lookups;

protected:
    QFunctionPointer resolveFunction(const char *name) override
    {
        lookups << QString::fromLatin1(name);
        return DriverLibraryBoard::resolveFunction(name);
    }
};

// The calls the fake driver has seen; it keeps them in the loaded library itself.
QString callLog(const QString &file)
{
    QLibrary library(file);
    using LogFn = const char *(*)();
    auto log = reinterpret_cast<LogFn>(library.resolve("FakeDriver_Log"));
    return log ? QString::fromLatin1(log()) : QStringLiteral("<no log>");
}

} // namespace

class DriverLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsThroughTheLibrarySearchAtTheFirstCallOnly();
    void looksUpEachFunctionOnceAndPassesValuesThrough();
    void aMissingLibraryIsReportedOnceAndActsAsNoBoard();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork_data();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork();
    void neverLoadsFromTheWorkingDirectory();
    void aDriverOfTheOtherWindowsIsExplained();
};

void DriverLibraryTest::loadsThroughTheLibrarySearchAtTheFirstCallOnly()
{
    // LD_LIBRARY_PATH points at the complete fake, as it would at a real driver.
    DriverLibraryBoard board;
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QVERIFY(!board.isLoaded());
    QCOMPARE(board.OpenDevice(0), 0);
    QVERIFY(board.isLoaded());
    QVERIFY2(board.fileName().contains("k8055d"), qPrintable(board.fileName()));
    QCOMPARE(failures.count(), 0);
}

void DriverLibraryTest::looksUpEachFunctionOnceAndPassesValuesThrough()
{
    const QString file = fakeDir + "/complete/" + fakeFile;
    CountingBoard board(file);
    using SetInputsFn = void (*)(std::int32_t);
    QLibrary sameLibrary(file);
    auto setInputs = reinterpret_cast<SetInputsFn>(sameLibrary.resolve("FakeDriver_SetInputs"));
    QVERIFY(setInputs);
    const QString before = callLog(file);

    for (int round = 0; round < 3; ++round) {
        board.ClearAllDigital();
        QCOMPARE(board.OpenDevice(round), round == 0 ? 0 : -1);
        board.WriteAllDigital(170 + round);
        setInputs(-2147483647 - 1 + round);
        QCOMPARE(board.ReadAllDigital(), -2147483647 - 1 + round);
        board.CloseDevice();
    }
    QCOMPARE(board.lookups, QStringList({"ClearAllDigital", "OpenDevice", "WriteAllDigital",
                                         "ReadAllDigital", "CloseDevice"}));
    QCOMPARE(callLog(file).mid(before.size()),
             QString("ClearAllDigital;OpenDevice(0);WriteAllDigital(170);ReadAllDigital;"
                     "CloseDevice;ClearAllDigital;OpenDevice(1);WriteAllDigital(171);"
                     "ReadAllDigital;CloseDevice;ClearAllDigital;OpenDevice(2);"
                     "WriteAllDigital(172);ReadAllDigital;CloseDevice;"));
}

void DriverLibraryTest::aMissingLibraryIsReportedOnceAndActsAsNoBoard()
{
    CountingBoard board(QStringLiteral("k8055d_not_installed"));
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    board.ClearAllDigital();
    QCOMPARE(board.OpenDevice(0), -1);
    board.WriteAllDigital(5);
    QCOMPARE(board.ReadAllDigital(), 0);
    board.CloseDevice();
    QCOMPARE(board.OpenDevice(0), -1);

    QCOMPARE(failures.count(), 1);
    const QString message = failures.at(0).at(0).toString();
    QVERIFY2(message.contains("k8055d_not_installed"), qPrintable(message));
    QVERIFY2(message.contains(MISSING_LIBRARY_REASON), qPrintable(message));
    QVERIFY2(message.contains("--driver"), qPrintable(message));
    QVERIFY(board.lookups.isEmpty());
}

void DriverLibraryTest::aMissingFunctionIsReportedOnceWhileTheOthersWork_data()
{
    QTest::addColumn<QString>("function");
    for (const char *function :
         {"OpenDevice", "CloseDevice", "ClearAllDigital", "WriteAllDigital", "ReadAllDigital"})
        QTest::newRow(function) << QString::fromLatin1(function);
}

void DriverLibraryTest::aMissingFunctionIsReportedOnceWhileTheOthersWork()
{
    QFETCH(QString, function);
    const QString file = fakeDir + "/no" + function + "/" + fakeFile;
    QLibrary sameLibrary(file);
    using SetInputsFn = void (*)(std::int32_t);
    auto setInputs = reinterpret_cast<SetInputsFn>(sameLibrary.resolve("FakeDriver_SetInputs"));
    QVERIFY(setInputs);
    setInputs(21);
    const QString before = callLog(file);

    DriverLibraryBoard board(file);
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QString expectedLog;
    const auto expectCall = [&](const QString &name, const QString &logged) {
        if (name != function)
            expectedLog += logged;
    };
    for (int round = 0; round < 2; ++round) {
        board.ClearAllDigital();
        expectCall("ClearAllDigital", "ClearAllDigital;");
        // Missing, each function answers as if no board were there.
        QCOMPARE(board.OpenDevice(0), function == "OpenDevice" ? -1 : 0);
        expectCall("OpenDevice", "OpenDevice(0);");
        board.WriteAllDigital(9);
        expectCall("WriteAllDigital", "WriteAllDigital(9);");
        QCOMPARE(board.ReadAllDigital(), function == "ReadAllDigital" ? 0 : 21);
        expectCall("ReadAllDigital", "ReadAllDigital;");
        board.CloseDevice();
        expectCall("CloseDevice", "CloseDevice;");
    }

    QCOMPARE(failures.count(), 1);
    const QString message = failures.at(0).at(0).toString();
    QVERIFY2(message.contains("„" + function + "“") && message.contains(file), qPrintable(message));
    QCOMPARE(callLog(file).mid(before.size()), expectedLog);
}

void DriverLibraryTest::neverLoadsFromTheWorkingDirectory()
{
    QTemporaryDir dir;
    const QString here = QString(fakeFile).replace("k8055d", "k8055d_here");
    QVERIFY(QFile::copy(fakeDir + "/complete/" + fakeFile, dir.filePath(here)));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    DriverLibraryBoard board(QStringLiteral("k8055d_here"));
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), -1);
    QCOMPARE(failures.count(), 1);
    // Named as a file, relative to the working directory, it is the user's explicit choice.
    DriverLibraryBoard named("./" + here);
    QCOMPARE(named.OpenDevice(0), 0);
    QDir::setCurrent(previous);
}

void DriverLibraryTest::aDriverOfTheOtherWindowsIsExplained()
{
#ifndef FAKE_DRIVER_OTHER_BITS
    QSKIP("a driver library of the other bitness stands in on Windows only");
#else
    DriverLibraryBoard board(QStringLiteral(FAKE_DRIVER_OTHER_BITS));
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), -1);
    QCOMPARE(board.ReadAllDigital(), 0);
    QCOMPARE(failures.count(), 1);
    // Not the system's bare "not a valid Win32 application", but what it means and which
    // panel or driver fits: the 64-bit panel meets a 32-bit DLL, the 32-bit panel a 64-bit one.
    const QString own = sizeof(void *) == 8 ? "64" : "32";
    const QString other = own == "64" ? "32" : "64";
    const QString message = failures.at(0).at(0).toString();
    for (const QString &part :
         {"für " + other + "-Bit-Windows gebaut", "dieses " + own + "-Bit-Programm", QString("193"),
          "k8055panel-" K8055_VERSION "-win" + other + ".msi", own + "-Bit-Version von k8055d.dll"})
        QVERIFY2(message.contains(part), qPrintable(message));
#endif
}

QTEST_GUILESS_MAIN(DriverLibraryTest)
#include "tst_driverlibrary.moc"
