#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"
#include "board/LinkerConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using board::DriverFault;
using board::DriverLibraryBoard;
using board::EntryKind;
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
    // The rest of the COFF header, which a whole header has.
    return header + QByteArray(18, '\0');
}

// A named pipe or a socket at path, where the system has them.
bool makeSpecialFile(const QString &path, const QString &kind)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    if (kind == "pipe")
        return ::mkfifo(name.constData(), 0600) == 0;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        ::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(listening); // the entry stays
    return bound;
#else
    Q_UNUSED(path);
    Q_UNUSED(kind);
    return false;
#endif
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
    // How its place is made first: written with `content` ("file"), or another kind of entry.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<DriverFault::Kind>("kind");
    QTest::addColumn<EntryKind>("entry");
    QTest::addColumn<LibraryFileKind>("fileKind");

    const LibraryFileKind own = board::librarysearch::programKind();
    const bool windows = own == LibraryFileKind::Pe32 || own == LibraryFileKind::Pe64;
    const bool wide = own == LibraryFileKind::Elf64 || own == LibraryFileKind::Pe64;
    const LibraryFileKind otherSystem = windows ? LibraryFileKind::Elf64 : LibraryFileKind::Pe64;
    const LibraryFileKind otherBits =
        windows ? (wide ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
                : (wide ? LibraryFileKind::Elf32 : LibraryFileKind::Elf64);
    const QString placed = scratch_.filePath(fakeFile);
    const QString none;
    constexpr auto file = EntryKind::File;

    QFile fake(fakeDir + "/complete/" + fakeFile);
    QVERIFY(fake.open(QIODevice::ReadOnly));
    const QByteArray library = fake.readAll();
    QByteArray noise(64, '\0');
    QRandomGenerator random(28);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    noise[0] = 'x';

    QTest::newRow("not found by name")
        << "k8055d_not_installed" << none << QByteArray() << DriverFault::Kind::NotFound
        << EntryKind::Missing << LibraryFileKind::Missing;
    QTest::newRow("named file missing")
        << scratch_.filePath("nowhere/" + fakeFile) << none << QByteArray()
        << DriverFault::Kind::FileMissing << EntryKind::Missing << LibraryFileKind::Missing;
    QTest::newRow("a folder") << scratch_.filePath("folder") << "folder" << QByteArray()
                              << DriverFault::Kind::NotAFile << EntryKind::Folder
                              << LibraryFileKind::Missing;
    QTest::newRow("an empty file") << placed << "file" << QByteArray() << DriverFault::Kind::Empty
                                   << file << LibraryFileKind::Other;
    QTest::newRow("a text") << placed << "file" << QByteArray("Treiber kommt mit der Karte.\n")
                            << DriverFault::Kind::NotALibrary << file << LibraryFileKind::Other;
    QTest::newRow("64 bytes of noise")
        << placed << "file" << noise << DriverFault::Kind::NotALibrary << file
        << LibraryFileKind::Other;
    QTest::newRow("the other system's library")
        << placed << "file" << libraryHeader(otherSystem) << DriverFault::Kind::NotALibrary << file
        << otherSystem;
    QTest::newRow("the other word size's library")
        << placed << "file" << libraryHeader(otherBits) << DriverFault::Kind::OtherBitness << file
        << otherBits;
    // The first bytes of a library: a Windows one ends before its header says its word size.
    QTest::newRow("only the first 64 bytes of a library")
        << placed << "file" << library.left(64) << DriverFault::Kind::Damaged << file
        << (windows ? LibraryFileKind::Other : own);
    QTest::newRow("a library cut in half") << placed << "file" << library.left(library.size() / 2)
                                           << DriverFault::Kind::Damaged << file << own;
    QTest::newRow("a library without its last byte")
        << placed << "file" << library.chopped(1) << DriverFault::Kind::Damaged << file << own;
    QTest::newRow("unreadable") << placed << "unreadable" << library
                                << DriverFault::Kind::Unreadable << file
                                << LibraryFileKind::Unreadable;
    if (windows) {
        // A device name stands for the device in any folder.
        QTest::newRow("the device NUL")
            << scratch_.filePath("NUL") << none << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Device << LibraryFileKind::Missing;
    } else {
        QTest::newRow("a named pipe")
            << scratch_.filePath("pipe") << "pipe" << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Pipe << LibraryFileKind::Missing;
        QTest::newRow("/dev/null")
            << "/dev/null" << none << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Device << LibraryFileKind::Missing;
        QTest::newRow("a socket") << scratch_.filePath("socket") << "socket" << QByteArray()
                                  << DriverFault::Kind::NotAFile << EntryKind::Socket
                                  << LibraryFileKind::Missing;
    }
#ifdef FAKE_DRIVER_OTHER_BITS
    // A whole DLL for the other Windows, not just its header.
    QTest::newRow("a DLL for the other Windows")
        << QFileInfo(FAKE_DRIVER_OTHER_BITS).absoluteFilePath() << none << QByteArray()
        << DriverFault::Kind::OtherBitness << file << otherBits;
#endif
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    QTest::newRow("a library it depends on is missing")
        << QStringLiteral(FAKE_DRIVER_NEEDS_DEPENDENCY) << none << QByteArray()
        << DriverFault::Kind::DependencyMissing << file << own;
#endif
}

void DriverLibraryTest::aLibraryThatCannotBeLoadedIsReported()
{
    QFETCH(QString, library);
    QFETCH(QString, make);
    QFETCH(QByteArray, content);
    QFETCH(DriverFault::Kind, kind);
    QFETCH(EntryKind, entry);
    QFETCH(LibraryFileKind, fileKind);
    if (!make.isEmpty())
        QFile::remove(library);
    if (make == "file" || make == "unreadable") {
        QFile file(library);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        if (make == "unreadable") {
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
            // Permissions stop neither the superuser nor, on Windows, anyone.
            if (file.open(QIODevice::ReadOnly))
                QSKIP("the system lets this user read the file all the same");
        }
    } else if (make == "folder") {
        QVERIFY(QDir().mkpath(library));
    } else if (make == "pipe" || make == "socket") {
        QVERIFY(makeSpecialFile(library, make));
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
    QCOMPARE(fault.entry, entry);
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
    // The library the system names as missing, apart.
    QCOMPARE(fault.dependency.isEmpty(), kind != DriverFault::Kind::DependencyMissing);
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    if (kind == DriverFault::Kind::DependencyMissing)
        QCOMPARE(fault.dependency, "libfake_k8055d_dependency.so");
#endif
    if (make == "unreadable")
        QFile::setPermissions(library, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
