#include "board/DriverLibraryBoard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    void aLibraryThatCannotBeLoadedIsExplained_data();
    void aLibraryThatCannotBeLoadedIsExplained();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork_data();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork();
    void neverLoadsFromTheWorkingDirectory();

private:
    QTemporaryDir scratch_;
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

void DriverLibraryTest::aLibraryThatCannotBeLoadedIsExplained_data()
{
    QTest::addColumn<QString>("library");
    // What the message must say, beside the advice: where it looked, then why, in German first.
    QTest::addColumn<QStringList>("parts");

    const QString system = QSysInfo::productType() == "windows" ? "Windows" : "Linux";
    const QString bareFile = QString(fakeFile).replace("k8055d", "k8055d_not_installed");
    QTest::newRow("not found by name")
        << "k8055d_not_installed"
        << QStringList{"„" + bareFile + "“ wurde in diesen Ordnern gesucht: ",
                       "Grund: In keinem dieser Ordner wurde sie gefunden."};

    const QString missing = QDir::toNativeSeparators(scratch_.filePath("nowhere/" + fakeFile));
    QTest::newRow("named file missing")
        << missing << QStringList{"Datei: " + missing, "Grund: Die Datei ist nicht vorhanden."};

    const QString text = QDir::toNativeSeparators(scratch_.filePath(fakeFile));
    QTest::newRow("not a library")
        << text
        << QStringList{"Datei: " + text, "Grund: Die Datei ist keine Bibliothek für " + system};

#ifdef FAKE_DRIVER_OTHER_BITS
    // The 64-bit panel meets a 32-bit DLL, the 32-bit panel a 64-bit one: which panel or
    // driver fits, not the system's bare "not a valid Win32 application".
    const QString own = sizeof(void *) == 8 ? "64" : "32";
    const QString other = own == "64" ? "32" : "64";
    const QString otherBits =
        QDir::toNativeSeparators(QFileInfo(FAKE_DRIVER_OTHER_BITS).absoluteFilePath());
    QTest::newRow("other Windows")
        << otherBits
        << QStringList{"Datei: " + otherBits,
                       "Grund: Die Datei wurde für " + other + "-Bit-Windows erstellt; dieses " +
                           own + "-Bit-Programm",
                       "(Windows-Fehler 193)", "k8055panel-" K8055_VERSION "-win" + other + ".msi",
                       own + "-Bit-Version von k8055d.dll"};
#endif
}

void DriverLibraryTest::aLibraryThatCannotBeLoadedIsExplained()
{
    QFETCH(QString, library);
    QFETCH(QStringList, parts);
    QFile notALibrary(scratch_.filePath(fakeFile));
    QVERIFY(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("Treiber kommt mit der Karte.\n");
    notALibrary.close();

    CountingBoard board(library);
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    board.ClearAllDigital();
    QCOMPARE(board.OpenDevice(0), -1);
    board.WriteAllDigital(5);
    QCOMPARE(board.ReadAllDigital(), 0);
    board.CloseDevice();
    QCOMPARE(board.OpenDevice(0), -1);
    QVERIFY(board.lookups.isEmpty());

    QCOMPARE(failures.count(), 1);
    const QString message = failures.at(0).at(0).toString();
    QVERIFY2(message.startsWith("Die Treiberbibliothek der Karte konnte nicht geladen werden."),
             qPrintable(message));
    for (const QString &part : std::as_const(parts))
        QVERIFY2(message.contains(part), qPrintable(message));
    QVERIFY2(message.contains("--driver"), qPrintable(message));
    // Qt's English frame never shows; the system's own words only in parentheses.
    QVERIFY2(!message.contains("Cannot load library"), qPrintable(message));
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
    QVERIFY2(message.contains("„" + function + "“") &&
                 message.contains(QDir::toNativeSeparators(file)) &&
                 message.contains(
                     "Grund: Vermutlich stammt sie aus einer anderen Version des Treibers."),
             qPrintable(message));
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

QTEST_GUILESS_MAIN(DriverLibraryTest)
#include "tst_driverlibrary.moc"
