#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"
#include "board/LinkerConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using board::DriverFault;
using board::DriverLibraryBoard;
using board::LibraryFileKind;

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

DriverFault faultOf(const QSignalSpy &failures, int index = 0)
{
    return qvariant_cast<DriverFault>(failures.at(index).at(0));
}

// The first bytes of a library's file, as far as the board reads them to tell its kind: enough
// for the system to refuse it.
QByteArray libraryHeader(LibraryFileKind kind)
{
    QByteArray header(0x40, '\0');
    if (kind == LibraryFileKind::Elf32 || kind == LibraryFileKind::Elf64) {
        header.replace(0, 4,
                       "\x7f"
                       "ELF");
        header[4] = kind == LibraryFileKind::Elf32 ? 1 : 2;
        return header;
    }
    header.replace(0, 2, "MZ");
    header[0x3c] = 0x40;
    header += QByteArray("PE\0\0", 4);
    header += kind == LibraryFileKind::Pe32 ? QByteArray("\x4c\x01", 2) : QByteArray("\x64\x86", 2);
    return header;
}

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
    void aLibraryThatCannotBeLoadedIsReported_data();
    void aLibraryThatCannotBeLoadedIsReported();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork_data();
    void aMissingFunctionIsReportedOnceWhileTheOthersWork();
    void neverLoadsFromTheWorkingDirectory();
    void readsTheLinkerConfigurationWithItsIncludes();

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

void DriverLibraryTest::aLibraryThatCannotBeLoadedIsReported_data()
{
    QTest::addColumn<QString>("library");
    // Written into the library's place first, unless empty.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<DriverFault::Kind>("kind");
    QTest::addColumn<LibraryFileKind>("fileKind");

    const LibraryFileKind own = board::librarysearch::programKind();
    const bool windows = own == LibraryFileKind::Pe32 || own == LibraryFileKind::Pe64;
    const bool wide = own == LibraryFileKind::Elf64 || own == LibraryFileKind::Pe64;
    const LibraryFileKind otherSystem = windows ? LibraryFileKind::Elf64 : LibraryFileKind::Pe64;
    const LibraryFileKind otherBits =
        windows ? (wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
                : (wide ? LibraryFileKind::Elf32 : LibraryFileKind::Elf64);
    const QString placed = scratch_.filePath(fakeFile);

    QTest::newRow("not found by name") << "k8055d_not_installed" << QByteArray()
                                       << DriverFault::Kind::NotFound << LibraryFileKind::Missing;
    QTest::newRow("named file missing")
        << scratch_.filePath("nowhere/" + fakeFile) << QByteArray()
        << DriverFault::Kind::FileMissing << LibraryFileKind::Missing;
    QTest::newRow("a text") << placed << QByteArray("Treiber kommt mit der Karte.\n")
                            << DriverFault::Kind::NotALibrary << LibraryFileKind::Other;
    QTest::newRow("the other system's library")
        << placed << libraryHeader(otherSystem) << DriverFault::Kind::NotALibrary << otherSystem;
    QTest::newRow("the other word size's library")
        << placed << libraryHeader(otherBits) << DriverFault::Kind::OtherBitness << otherBits;
#ifdef FAKE_DRIVER_OTHER_BITS
    // A whole DLL for the other Windows, not just its header.
    QTest::newRow("a DLL for the other Windows")
        << QFileInfo(FAKE_DRIVER_OTHER_BITS).absoluteFilePath() << QByteArray()
        << DriverFault::Kind::OtherBitness << otherBits;
#endif
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    QTest::newRow("a library it depends on is missing")
        << QStringLiteral(FAKE_DRIVER_NEEDS_DEPENDENCY) << QByteArray()
        << DriverFault::Kind::NotLoadable << own;
#endif
}

void DriverLibraryTest::aLibraryThatCannotBeLoadedIsReported()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, content);
    QFETCH(DriverFault::Kind, kind);
    QFETCH(LibraryFileKind, fileKind);
    if (!content.isEmpty()) {
        QFile file(library);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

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
    const DriverFault fault = faultOf(failures);
    QCOMPARE(fault.kind, kind);
    QCOMPARE(fault.fileKind, fileKind);
    QCOMPARE(fault.programKind, board::librarysearch::programKind());
    QCOMPARE(fault.driverFileName, fakeFile);
    QVERIFY(fault.function.isEmpty());
    if (kind == DriverFault::Kind::NotFound) {
        // Named as the search names it, with every folder it looked in.
        QVERIFY(fault.file.isEmpty());
        QCOMPARE(fault.searchedName, QString(fakeFile).replace("k8055d", "k8055d_not_installed"));
        QCOMPARE(fault.searchedFolders, board::librarysearch::searchFolders());
        QVERIFY(!fault.searchedFolders.isEmpty());
    } else {
        QCOMPARE(fault.file, QDir::toNativeSeparators(QFileInfo(library).absoluteFilePath()));
        QVERIFY(fault.searchedFolders.isEmpty());
    }
    // The system's words without Qt's English frame around them.
    QVERIFY2(!fault.systemReason.contains("Cannot load library"), qPrintable(fault.systemReason));
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    if (kind == DriverFault::Kind::NotLoadable)
        QVERIFY2(fault.systemReason.contains("fake_k8055d_dependency"),
                 qPrintable(fault.systemReason));
#endif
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
    const DriverFault fault = faultOf(failures);
    QCOMPARE(fault.kind, DriverFault::Kind::FunctionMissing);
    QCOMPARE(fault.function, function);
    QCOMPARE(fault.file, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    QCOMPARE(fault.fileKind, board::librarysearch::programKind());
    QVERIFY2(!fault.systemReason.contains("Cannot resolve symbol"), qPrintable(fault.systemReason));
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

// The dynamic linker's configuration as Debian and others lay it out: a file of folders that
// includes a folder of files, here with every turn the format allows.
void DriverLibraryTest::readsTheLinkerConfigurationWithItsIncludes()
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &text) {
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text);
    };
    const QByteArray absolute = QDir::cleanPath(dir.filePath("elsewhere/absolute.conf")).toUtf8();
    write("ld.so.conf", "# the folders of the system\n"
                        "/opt/first  # after a folder too\n"
                        "include ld.so.conf.d/*.conf\n"
                        "include " +
                            absolute +
                            " more/*.conf\n"
                            "includes/are/not/an/include\n"
                            "   /opt/last\n");
    // Read in the order of their names; a.conf includes the top file again, a loop.
    write("ld.so.conf.d/b.conf", "/opt/b\n");
    write("ld.so.conf.d/a.conf", "/opt/a\ninclude ../ld.so.conf\n");
    write("ld.so.conf.d/not-a-conf.txt", "/opt/never\n");
    write("elsewhere/absolute.conf", "/opt/absolute\n");
    write("more/c.conf", "/opt/c\n");

    QCOMPARE(
        board::linkerConfigurationFolders(dir.filePath("ld.so.conf")),
        QStringList({"/opt/first", "/opt/a", "/opt/b", "/opt/absolute", "/opt/c", "/opt/last"}));
    QCOMPARE(board::linkerConfigurationFolders(dir.filePath("missing.conf")), QStringList());
}

QTEST_GUILESS_MAIN(DriverLibraryTest)
#include "tst_driverlibrary.moc"
