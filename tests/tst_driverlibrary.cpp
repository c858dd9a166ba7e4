#include "board/DriverLibraryBoard.h"
#include "board/LibrarySearch.h"
#include "board/LinkerConfiguration.h"
#include "board/LoadedLibrary.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using board::DriverFault;
using board::DriverLibraryBoard;
using board::EntryKind;
using board::LibraryFileKind;
using board::Processor;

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

// The processor this test was built for, as the compiler tells it.
constexpr Processor ownProcessor()
{
#if defined(Q_PROCESSOR_X86_64)
    return Processor::X86_64;
#elif defined(Q_PROCESSOR_X86_32)
    return Processor::X86;
#elif defined(Q_PROCESSOR_ARM_64)
    return Processor::Aarch64;
#elif defined(Q_PROCESSOR_ARM_32)
    return Processor::Arm;
#else
    return Processor::Other;
#endif
}

// The first bytes of a library's file, as far as the board reads them to tell its kind and
// processor (Other: RISC-V): enough for the system to refuse it. objectType: an ELF object
// file rather than a shared library.
QByteArray libraryHeader(LibraryFileKind kind, Processor processor, bool objectType = false)
{
    QByteArray header(0x40, '\0');
    if (kind == LibraryFileKind::Elf32 || kind == LibraryFileKind::Elf64) {
        static const QMap<Processor, char> machines = {{Processor::X86, 3},
                                                       {Processor::X86_64, 62},
                                                       {Processor::Arm, 40},
                                                       {Processor::Aarch64, char(183)},
                                                       {Processor::Other, char(243)}};
        header.replace(0, 4,
                       "\x7f"
                       "ELF");
        header[4] = kind == LibraryFileKind::Elf32 ? 1 : 2;
        header[5] = 1; // little-endian
        header[16] = objectType ? 1 : 3;
        header[18] = machines.value(processor);
        return header;
    }
    static const QMap<Processor, QByteArray> machines = {
        {Processor::X86, QByteArray("\x4c\x01", 2)},
        {Processor::X86_64, QByteArray("\x64\x86", 2)},
        {Processor::Arm, QByteArray("\xc4\x01", 2)},
        {Processor::Aarch64, QByteArray("\x64\xaa", 2)},
        {Processor::Other, QByteArray("\x64\x50", 2)}};
    header.replace(0, 2, "MZ");
    header[0x3c] = 0x40;
    header += QByteArray("PE\0\0", 4);
    header += machines.value(processor);
    // The rest of the COFF header, which a whole header has, and the optional header's magic,
    // which tells the word size of a processor the board does not know.
    header += QByteArray(14, '\0') + QByteArray("\x02\0\0\0", 4);
    return header +
           (kind == LibraryFileKind::Pe32 ? QByteArray("\x0b\x01", 2) : QByteArray("\x0b\x02", 2));
}

// A device of any size that the test says, holding a header at its start and zeros after it,
// counting the bytes read from it.
class HugeFile : public QIODevice
{
public:
    HugeFile(QByteArray header, qint64 size) : header_(std::move(header)), size_(size)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return size_; }
    bool isSequential() const override { return false; }
    qint64 bytesRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 length = qMin(maxSize, size_ - pos());
        for (qint64 i = 0; i < length; ++i)
            data[i] = pos() + i < header_.size() ? header_[qsizetype(pos() + i)] : '\0';
        bytesRead += qMax(length, qint64(0));
        return length;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray header_;
    qint64 size_;
};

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
    void aFileChangedBeforeItsLoadIsSaidToHaveChanged();
    void aDriverFindsWhatItNeedsBesideItself();
    void aFileSwappedAfterTheJudgingIsRefused_data();
    void aFileSwappedAfterTheJudgingIsRefused();
    void onlyProcfsTellsWhatIsMapped();
    void refusesAProcessorOnlyWhereKnownToDiffer();
    void readsAHeaderWithinAFewKilobytes_data();
    void readsAHeaderWithinAFewKilobytes();
    void readsTheLinkerConfigurationWithItsIncludes();
    void readsTheLinkerConfigurationWithinBounds_data();
    void readsTheLinkerConfigurationWithinBounds();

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
    // The processor the file says it is for: Unknown where it says none.
    QTest::addColumn<Processor>("processor");

    const LibraryFileKind own = board::librarysearch::programKind();
    const bool windows = own == LibraryFileKind::Pe32 || own == LibraryFileKind::Pe64;
    const LibraryFileKind otherSystem = windows ? LibraryFileKind::Elf64 : LibraryFileKind::Pe64;
    constexpr auto unknown = Processor::Unknown;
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
        << EntryKind::Missing << LibraryFileKind::Missing << unknown;
    QTest::newRow("named file missing")
        << scratch_.filePath("nowhere/" + fakeFile) << none << QByteArray()
        << DriverFault::Kind::FileMissing << EntryKind::Missing << LibraryFileKind::Missing
        << unknown;
    QTest::newRow("a folder") << scratch_.filePath("folder") << "folder" << QByteArray()
                              << DriverFault::Kind::NotAFile << EntryKind::Folder
                              << LibraryFileKind::Missing << unknown;
    QTest::newRow("an empty file") << placed << "file" << QByteArray() << DriverFault::Kind::Empty
                                   << file << LibraryFileKind::Other << unknown;
    QTest::newRow("a text") << placed << "file" << QByteArray("Treiber kommt mit der Karte.\n")
                            << DriverFault::Kind::NotALibrary << file << LibraryFileKind::Other
                            << unknown;
    // Two letters a Windows library begins with; neither is one cut short.
    QTest::newRow("a text that begins with MZ")
        << placed << "file" << QByteArray("MZ-Treiber: siehe Handbuch.\n")
        << DriverFault::Kind::NotALibrary << file << LibraryFileKind::Other << unknown;
    QByteArray dosProgram(0x40, '\0');
    dosProgram.replace(0, 10, QByteArray("MZ\x40\0\x01\0\0\0\x02\0", 10));
    dosProgram.replace(0x20, 4, "\xb4\x4c\xcd\x21"); // ends itself
    QTest::newRow("a DOS program")
        << placed << "file" << dosProgram << DriverFault::Kind::NotALibrary << file
        << LibraryFileKind::Other << unknown;
    QTest::newRow("64 bytes of noise")
        << placed << "file" << noise << DriverFault::Kind::NotALibrary << file
        << LibraryFileKind::Other << unknown;
    QTest::newRow("the other system's library")
        << placed << "file" << libraryHeader(otherSystem, Processor::X86_64)
        << DriverFault::Kind::NotALibrary << file << otherSystem << Processor::X86_64;
    // A library of this system for each processor, in its own word size: this program's own
    // processor at the other word size is the other word size; a header alone is damaged.
    const std::tuple<Processor, bool, const char *> processors[] = {
        {Processor::X86, false, "x86"},
        {Processor::X86_64, true, "x86-64"},
        {Processor::Aarch64, true, "aarch64"},
        {Processor::Arm, false, "32-bit ARM"},
        {Processor::Other, true, "a processor it does not know"}};
    const auto family = [](Processor p) {
        return p == Processor::X86_64    ? Processor::X86
               : p == Processor::Aarch64 ? Processor::Arm
                                         : p;
    };
    for (const auto &[processor, wide, name] : processors) {
        const LibraryFileKind kind = windows
                                         ? (wide ? LibraryFileKind::Pe64 : LibraryFileKind::Pe32)
                                         : (wide ? LibraryFileKind::Elf64 : LibraryFileKind::Elf32);
        const DriverFault::Kind fault =
            processor == ownProcessor() ? DriverFault::Kind::Damaged
            : processor != Processor::Other && family(processor) == family(ownProcessor())
                ? DriverFault::Kind::OtherBitness
                : DriverFault::Kind::OtherProcessor;
        QTest::addRow("a library for %s", name)
            << placed << "file" << libraryHeader(kind, processor) << fault << file << kind
            << processor;
    }
    // The first bytes of a library: a Windows one ends before its header says its word size.
    QTest::newRow("only the first 64 bytes of a library")
        << placed << "file" << library.left(64) << DriverFault::Kind::Damaged << file
        << (windows ? LibraryFileKind::Other : own) << (windows ? unknown : ownProcessor());
    QTest::newRow("a library cut in half")
        << placed << "file" << library.left(library.size() / 2) << DriverFault::Kind::Damaged
        << file << own << ownProcessor();
    QTest::newRow("a library without its last byte")
        << placed << "file" << library.chopped(1) << DriverFault::Kind::Damaged << file << own
        << ownProcessor();
    QTest::newRow("unreadable") << placed << "unreadable" << library
                                << DriverFault::Kind::Unreadable << file
                                << LibraryFileKind::Unreadable << unknown;
    if (windows) {
        // A device name stands for the device in any folder.
        QTest::newRow("the device NUL")
            << scratch_.filePath("NUL") << none << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Device << LibraryFileKind::Missing << unknown;
        // The device namespace as the kernel's paths and the long paths write it.
        QTest::newRow("a named pipe by its long path")
            << R"(\\?\pipe\k8055d.dll)" << none << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Pipe << LibraryFileKind::Missing << unknown;
        QTest::newRow("the device NUL through GLOBALROOT")
            << R"(\\?\GLOBALROOT\Device\Null)" << none << QByteArray()
            << DriverFault::Kind::NotAFile << EntryKind::Device << LibraryFileKind::Missing
            << unknown;
    } else {
        QTest::newRow("a named pipe")
            << scratch_.filePath("pipe") << "pipe" << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Pipe << LibraryFileKind::Missing << unknown;
        QTest::newRow("/dev/null")
            << "/dev/null" << none << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::Device << LibraryFileKind::Missing << unknown;
        QTest::newRow("a socket") << scratch_.filePath("socket") << "socket" << QByteArray()
                                  << DriverFault::Kind::NotAFile << EntryKind::Socket
                                  << LibraryFileKind::Missing << unknown;
        QTest::newRow("a loop of links")
            << scratch_.filePath("loop") << "loop" << QByteArray() << DriverFault::Kind::NotAFile
            << EntryKind::LinkLoop << LibraryFileKind::Missing << unknown;
        QTest::newRow("an object file")
            << placed << "file" << libraryHeader(own, ownProcessor(), true)
            << DriverFault::Kind::ObjectFile << file << own << ownProcessor();
        // A stat() that fails for a reason of the system's own: a name longer than a folder
        // entry can be is not a missing file.
        QTest::newRow("a name too long")
            << scratch_.filePath(QString(300, 'k') + ".so") << none << QByteArray()
            << DriverFault::Kind::Unreadable << EntryKind::Unknown << LibraryFileKind::Missing
            << unknown;
        // Sparse, so it takes no room: a 32-bit build without large-file support cannot even
        // stat() it.
        QTest::newRow("a file over 2 GiB")
            << placed << "huge" << libraryHeader(own, ownProcessor()) << DriverFault::Kind::Damaged
            << file << own << ownProcessor();
        // A file the kernel makes up as it is read: no size, but not empty.
        QTest::newRow("a file of /proc")
            << "/proc/self/status" << none << QByteArray() << DriverFault::Kind::NotALibrary << file
            << LibraryFileKind::Other << unknown;
    }
#ifdef FAKE_DRIVER_OTHER_BITS
    // A whole DLL for the other Windows, not just its header.
    QTest::newRow("a DLL for the other Windows")
        << QFileInfo(FAKE_DRIVER_OTHER_BITS).absoluteFilePath() << none << QByteArray()
        << DriverFault::Kind::OtherBitness << file
        << (own == LibraryFileKind::Pe64 ? LibraryFileKind::Pe32 : LibraryFileKind::Pe64)
        << (own == LibraryFileKind::Pe64 ? Processor::X86 : Processor::X86_64);
#endif
#ifdef FAKE_DRIVER_NEEDS_DEPENDENCY
    QTest::newRow("a library it depends on is missing")
        << QStringLiteral(FAKE_DRIVER_NEEDS_DEPENDENCY) << none << QByteArray()
        << DriverFault::Kind::DependencyMissing << file << own << ownProcessor();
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
    QFETCH(Processor, processor);
    if (!make.isEmpty())
        QFile::remove(library);
    if (make == "file" || make == "unreadable" || make == "huge") {
        QFile file(library);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        if (make == "huge")
            QVERIFY(file.resize(qint64(3) << 30));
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
    } else if (make == "loop") {
        QFile::remove(library + ".2");
        QVERIFY(QFile::link(library + ".2", library));
        QVERIFY(QFile::link(library, library + ".2"));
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
    QCOMPARE(fault.fileProcessor, processor);
    QCOMPARE(fault.programProcessor, ownProcessor());
    QCOMPARE(fault.driverFileName, fakeFile);
    QVERIFY(fault.function.isEmpty());
    QCOMPARE(fault.dosProgram, QByteArray(QTest::currentDataTag()) == "a DOS program");
    // Where the system could not look, its words say why.
    if (entry == EntryKind::Unknown)
        QVERIFY(!fault.systemReason.isEmpty());
    if (kind == DriverFault::Kind::NotFound) {
        // Named as the search names it, with every folder it looked in.
        QVERIFY(fault.file.isEmpty());
        QCOMPARE(fault.searchedName, QString(fakeFile).replace("k8055d", "k8055d_not_installed"));
        QCOMPARE(fault.searchedFolders, board::librarysearch::searchFolders());
        QVERIFY(!fault.searchedFolders.isEmpty());
    } else {
        // Made absolute, but for a path of the device namespace, named as written.
        QCOMPARE(fault.file, library.startsWith(R"(\\)")
                                 ? library
                                 : QDir::toNativeSeparators(QFileInfo(library).absoluteFilePath()));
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

// The file the board judged is not the one the system then failed to load: the user is told
// that it changed, not a reason about a file that is no longer there.
void DriverLibraryTest::aFileChangedBeforeItsLoadIsSaidToHaveChanged()
{
    class SwappingBoard : public DriverLibraryBoard
    {
    public:
        using DriverLibraryBoard::DriverLibraryBoard;

    protected:
        bool loadLibrary() override
        {
            QFile file(fileName());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            file.write("nur noch ein Text\n");
            file.close();
            return DriverLibraryBoard::loadLibrary();
        }
    };
    QTemporaryDir dir;
    const QString library = dir.filePath(fakeFile);
    QVERIFY(QFile::copy(fakeDir + "/complete/" + fakeFile, library));
    SwappingBoard board(library);
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), -1);
    QCOMPARE(failures.count(), 1);
    const DriverFault fault = faultOf(failures);
    QCOMPARE(fault.kind, DriverFault::Kind::Changed);
    // What it was when judged: a library of this program's kind.
    QCOMPARE(fault.fileKind, board::librarysearch::programKind());
}

// A driver shipped in a folder of its own finds the library it needs there: its run path,
// $ORIGIN, is the folder the panel named, as for a program that loads the same path itself.
void DriverLibraryTest::aDriverFindsWhatItNeedsBesideItself()
{
#if !defined(Q_OS_LINUX) || !defined(FAKE_DRIVER_ORIGIN)
    QSKIP("a run path of $ORIGIN is the dynamic linker's");
#else
    QTemporaryDir dir;
    const QString library = dir.filePath("shipped/" + fakeFile);
    QVERIFY(QDir(dir.path()).mkpath("shipped"));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_DRIVER_ORIGIN), library));
    const QString helper = QFileInfo(QStringLiteral(FAKE_DRIVER_DEPENDENCY)).fileName();
    QVERIFY(QFile::copy(QStringLiteral(FAKE_DRIVER_DEPENDENCY), dir.filePath("shipped/" + helper)));
    DriverLibraryBoard board(library);
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), 0);
    QVERIFY2(failures.isEmpty(),
             failures.isEmpty() ? "" : qPrintable(faultOf(failures).systemReason));
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(maps.readAll().contains(
        QFile::encodeName(QDir(dir.path()).canonicalPath() + "/shipped/" + helper)));
#endif
}

void DriverLibraryTest::aFileSwappedAfterTheJudgingIsRefused_data()
{
    QTest::addColumn<QString>("swap");
    QTest::newRow("a text renamed over it") << "text";
    QTest::newRow("another driver renamed over it") << "driver";
    QTest::newRow("a driver loaded before by that path, another one there now") << "loaded";
    // It still loads, but is not what was judged.
    QTest::newRow("bytes appended to it in place") << "appended";
}

// Between the judging and the load another file takes the judged file's path: the panel loads
// by the path, so that the driver's run path holds, and uses what loaded only if it is the
// file judged. Where the process holds a library of that path already, the loader takes it
// again without a look at the file: that one is refused too.
void DriverLibraryTest::aFileSwappedAfterTheJudgingIsRefused()
{
#ifndef Q_OS_LINUX
    QSKIP("the loader holds the judged file open on Windows: no other can take its path");
#else
    QFETCH(QString, swap);
    class SwappingBoard : public DriverLibraryBoard
    {
    public:
        using DriverLibraryBoard::DriverLibraryBoard;
        QString path, with;

    protected:
        bool loadLibrary() override
        {
            QFile appended(path);
            if (with == "appended" &&
                (!appended.open(QIODevice::Append) || appended.write(QByteArray(64, '\0')) != 64))
                return false;
            appended.close();
            if (!with.isEmpty() && with != "appended" &&
                (!QFile::copy(with, path + ".new") ||
                 ::rename(QFile::encodeName(path + ".new").constData(),
                          QFile::encodeName(path).constData()) != 0))
                return false;
            return DriverLibraryBoard::loadLibrary();
        }
    };
    QTemporaryDir dir;
    const QString library = dir.filePath(fakeFile);
    const QString complete = fakeDir + "/complete/" + fakeFile;
    QVERIFY(QFile::copy(complete, library));
    QFile text(dir.filePath("text"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("nur noch ein Text\n");
    text.close();
    QLibrary before(library);
    if (swap == "loaded") {
        QVERIFY(before.load());
        QVERIFY(QFile::remove(library));
        QVERIFY(QFile::copy(complete, library));
    }
    SwappingBoard board(library);
    board.path = library;
    board.with = swap == "text"     ? text.fileName()
                 : swap == "driver" ? complete
                 : swap == "loaded" ? QString()
                                    : swap;
    QSignalSpy failures(&board, &DriverLibraryBoard::failed);
    QCOMPARE(board.OpenDevice(0), -1);
    QVERIFY(!board.isLoaded());
    QCOMPARE(failures.count(), 1);
    QCOMPARE(faultOf(failures).kind, DriverFault::Kind::Changed);
    before.unload();
#endif
}

// What the process has mapped is read from procfs alone: a maps file anywhere else, even one
// that tells the truth, is no proof, and another file's device and inode do not match.
void DriverLibraryTest::onlyProcfsTellsWhatIsMapped()
{
#ifndef Q_OS_LINUX
    QSKIP("procfs is Linux's");
#else
    using board::loadedlibrary::Mapping;
    using board::loadedlibrary::mappingOf;
    struct stat own = {}, other = {};
    QVERIFY(::stat(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(), &own) ==
            0);
    QVERIFY(::stat(QFile::encodeName(fakeDir + "/complete/" + fakeFile).constData(), &other) == 0);
    // A function of this program, in its own file's mapping.
    const void *address = reinterpret_cast<const void *>(&ownProcessor);
    QTemporaryDir copy;
    QVERIFY(QDir(copy.path()).mkpath("self"));
    // A true copy, read to its end: the kernel's file shows no size.
    QFile maps(QStringLiteral("/proc/self/maps")), copied(copy.filePath("self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly) && copied.open(QIODevice::WriteOnly));
    QVERIFY(copied.write(maps.readAll()) > 0);
    copied.close();

    QCOMPARE(mappingOf(address, own.st_dev, own.st_ino), Mapping::Same);
    QCOMPARE(mappingOf(address, other.st_dev, other.st_ino), Mapping::Other);
    QCOMPARE(mappingOf(address, own.st_dev, own.st_ino, QFile::encodeName(copy.path())),
             Mapping::Unknown);
    QCOMPARE(mappingOf(address, own.st_dev, own.st_ino, QFile::encodeName(copy.filePath("no"))),
             Mapping::Unknown);
#endif
}

// The table above judges libraries on this program's own processor; a panel built for one it
// has no name for (RISC-V, say) must still load its own libraries.
void DriverLibraryTest::refusesAProcessorOnlyWhereKnownToDiffer()
{
    const struct
    {
        Processor library, program;
        bool mayFit;
    } cases[] = {
        {Processor::X86, Processor::X86_64, true},      // the other word size, said later
        {Processor::Aarch64, Processor::Arm, true},     //
        {Processor::X86_64, Processor::Aarch64, false}, // a PC's library on a Pi
        {Processor::Other, Processor::X86_64, false},   //
        {Processor::X86_64, Processor::Other, false},   // a known one is not the unnamed one
        {Processor::Other, Processor::Other, true},     // two unnamed ones may be the same
        {Processor::Unknown, Processor::Arm, true},     // a header that ends too soon
    };
    for (const auto &c : cases)
        QVERIFY2(
            board::processorMayFit(c.library, c.program) == c.mayFit,
            qPrintable(QStringLiteral("library %1 on %2").arg(int(c.library)).arg(int(c.program))));
}

void DriverLibraryTest::readsAHeaderWithinAFewKilobytes_data()
{
    QTest::addColumn<QByteArray>("header");
    const auto put = [](QByteArray &bytes, qsizetype at, const QByteArray &value) {
        bytes.replace(at, value.size(), value);
    };
    // 65535 program headers of 65535 bytes each, and as many sections: over 4 GiB of tables.
    QByteArray elf = libraryHeader(LibraryFileKind::Elf64, Processor::X86_64);
    put(elf, 32, QByteArray("\x40\0\0\0\0\0\0\0", 8));
    put(elf, 40, QByteArray("\x40\0\0\0\0\0\0\0", 8));
    put(elf, 54, QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8));
    QTest::newRow("ELF, 64-bit") << elf;
    QByteArray elf32 = libraryHeader(LibraryFileKind::Elf32, Processor::X86);
    put(elf32, 28, QByteArray("\x34\0\0\0\x34\0\0\0", 8));
    put(elf32, 42, QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8));
    QTest::newRow("ELF, 32-bit") << elf32;
    // 65535 sections after an optional header of 65535 bytes, and 4 G symbols.
    QByteArray pe = libraryHeader(LibraryFileKind::Pe64, Processor::X86_64);
    put(pe, 0x40 + 6, QByteArray("\xff\xff", 2));
    put(pe, 0x40 + 12, QByteArray("\x00\x10\0\0\xff\xff\xff\xff\xff\xff", 10));
    QTest::newRow("PE") << pe;
}

void DriverLibraryTest::readsAHeaderWithinAFewKilobytes()
{
    QFETCH(QByteArray, header);
    HugeFile file(header, qint64(1) << 40);
    const board::LibraryHeader read = board::readLibraryHeader(file);
    QVERIFY(read.kind != LibraryFileKind::Other);
    QVERIFY2(file.bytesRead <= 8192, qPrintable(QString::number(file.bytesRead)));
}

// The dynamic linker's configuration as Debian and others lay it out: a file of folders that
// includes a folder of files, here with every turn the format allows.
void DriverLibraryTest::readsTheLinkerConfigurationWithItsIncludes()
{
#ifndef Q_OS_UNIX
    QSKIP("the dynamic linker's configuration is read on Unix only");
#else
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
    // Larger than any configuration: left unread.
    write("ld.so.conf.d/huge.conf", "/opt/huge\n" + QByteArray((1 << 20) - 9, '#'));
#ifdef Q_OS_UNIX
    // A pipe would keep the reader waiting for a writer: not read, even through a link whose
    // own name ends as the include's pattern asks.
    QVERIFY(makeSpecialFile(dir.filePath("pipe"), "pipe"));
    QVERIFY(QFile::link(dir.filePath("pipe"), dir.filePath("ld.so.conf.d/pipe.conf")));
#endif

    QCOMPARE(
        board::linkerConfigurationFolders(dir.filePath("ld.so.conf")),
        QStringList({"/opt/first", "/opt/a", "/opt/b", "/opt/absolute", "/opt/c", "/opt/last"}));
    QCOMPARE(board::linkerConfigurationFolders(dir.filePath("missing.conf")), QStringList());

    // Folders, and the files included, keep their bytes, UTF-8 or not.
    const QByteArray odd = QFile::encodeName(dir.path()) + "/odd\xff";
    QVERIFY(::mkdir(odd.constData(), 0700) == 0);
    // QTemporaryDir removes names as text: these go by their bytes.
    const auto removeOdd = qScopeGuard([&] {
        ::unlink((odd + "/x.conf").constData());
        ::rmdir(odd.constData());
    });
    // QFile would write the name as text: the file is made by its bytes.
    const int descriptor = ::open((odd + "/x.conf").constData(), O_WRONLY | O_CREAT, 0600);
    QFile writer;
    QVERIFY(writer.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    writer.write("/opt/\xe4rger\n");
    writer.close();
    write("odd.conf", "/srv/odd\xff\ninclude odd\xff/*.conf\n");
    QStringList folders = board::linkerConfigurationFolders(dir.filePath("odd.conf"));
    QCOMPARE(folders.size(), 2);
    QCOMPARE(platform::encodeFileName(folders[0]), QByteArray("/srv/odd\xff"));
    QCOMPARE(platform::encodeFileName(folders[1]), QByteArray("/opt/\xe4rger"));
#endif
}

void DriverLibraryTest::readsTheLinkerConfigurationWithinBounds_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("chain");
    QTest::addColumn<int>("most");
    using Limits = board::LinkerConfigurationLimits;
    QTest::newRow("a chain of 20,000 includes") << 20'000 << 0 << true << Limits::Depth + 1;
    QTest::newRow("40 included files of 1 MiB each")
        << 40 << int(Limits::FileBytes) << false << int(Limits::Bytes / Limits::FileBytes);
    QTest::newRow("2,000 small included files") << 2'000 << 0 << false << Limits::Files;
}

// A configuration made to exhaust the reader: a chain of includes deeper than any stack, more
// files or more bytes than a configuration has. What lies past a bound is left out; what is
// read comes in its order.
void DriverLibraryTest::readsTheLinkerConfigurationWithinBounds()
{
#ifndef Q_OS_UNIX
    QSKIP("the dynamic linker's configuration is read on Unix only");
#else
    QFETCH(int, files);
    QFETCH(int, size);
    QFETCH(bool, chain);
    QFETCH(int, most);
    QTemporaryDir dir;
    QStringList all;
    for (int i = 0; i <= files; ++i) {
        QFile file(dir.filePath(QStringLiteral("%1.conf").arg(i, 5, 10, QLatin1Char('0'))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text;
        if (i > 0) {
            all << QStringLiteral("/opt/%1").arg(i);
            text = all.last().toLatin1() + '\n';
        }
        if (chain && i < files)
            text +=
                QStringLiteral("include %1.conf\n").arg(i + 1, 5, 10, QLatin1Char('0')).toLatin1();
        else if (i == 0)
            text += "include 0*[1-9]*.conf\n";
        if (size > text.size() + 1)
            text += '#' + QByteArray(size - text.size() - 2, '-') + '\n';
        QVERIFY(file.write(text) == text.size());
    }
    const QStringList folders = board::linkerConfigurationFolders(dir.filePath("00000.conf"));
    QVERIFY2(!folders.isEmpty() && folders.size() <= most,
             qPrintable(QString::number(folders.size())));
    QCOMPARE(folders, all.mid(0, folders.size()));
#endif
}

QTEST_GUILESS_MAIN(DriverLibraryTest)
#include "tst_driverlibrary.moc"
