#include "board/DriverLibraryBoard.h"

#include "board/LibraryFile.h"
#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace board {

namespace {

#if defined(_WIN32) && !defined(_WIN64)
#define K8055_CALL __stdcall
#else
#define K8055_CALL
#endif

extern "C" {
using OpenDeviceFn = std::int32_t(K8055_CALL *)(std::int32_t);
using VoidFn = void(K8055_CALL *)();
using WriteAllDigitalFn = void(K8055_CALL *)(std::int32_t);
using ReadAllDigitalFn = std::int32_t(K8055_CALL *)();
}

} // namespace

QString DriverLibraryBoard::defaultLibraryName()
{
    return QStringLiteral("k8055d");
}

DriverLibraryBoard::DriverLibraryBoard(const QString &fileName, QObject *parent)
    : QObject(parent), requestedName_(fileName)
{
    // A bare name goes to the system's library search; anything with a folder in it is a
    // file the user named, taken relative to where the program was started.
    isPath_ = QDir::fromNativeSeparators(fileName).contains(QLatin1Char('/'));
    // A path that begins with two separators is kept as written: made absolute, one of
    // Windows's device namespace (\\?\pipe\…) would lose its prefix, which Qt strips.
    const bool twoSeparators =
        QString(fileName.left(2)).replace(QLatin1Char('\\'), QLatin1Char('/')) ==
        QLatin1String("//");
    namedFile_ = !isPath_        ? QString()
                 : twoSeparators ? fileName
                                 : QFileInfo(fileName).absoluteFilePath();
}

DriverLibraryBoard::~DriverLibraryBoard() = default;

namespace {

// The system's own words from the loader, without the English frame that Qt's puts around
// them on Linux ("Cannot load library FILE: REASON", "Cannot resolve symbol ..."); empty when
// they say nothing.
QString systemReason(const QString &errorString)
{
    static const QRegularExpression frame(
        QStringLiteral("^Cannot (?:load library|resolve symbol \"[^\"]*\" in) .*?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QString reason = errorString.trimmed();
    if (const auto match = frame.match(reason); match.hasMatch())
        reason = match.captured(1).trimmed();
    if (reason.startsWith(QLatin1Char('(')) && reason.endsWith(QLatin1Char(')')))
        reason = reason.mid(1, reason.size() - 2).trimmed();
    if (reason.isEmpty() || reason.startsWith(QLatin1String("Unknown error")))
        return {};
    return reason;
}

bool isElf(LibraryFileKind kind)
{
    return kind == LibraryFileKind::Elf32 || kind == LibraryFileKind::Elf64;
}

// What stops a file from loading that can be told from the file alone; NotLoadable where
// nothing does, and only the system can say.
DriverFault::Kind faultOfFile(const LibraryFileFacts &facts)
{
    switch (facts.entry) {
    case EntryKind::Missing:
        return DriverFault::Kind::FileMissing;
    case EntryKind::File:
        break;
    case EntryKind::Unknown:
        return DriverFault::Kind::Unreadable;
    default:
        return DriverFault::Kind::NotAFile;
    }
    if (facts.kind == LibraryFileKind::Unreadable)
        return DriverFault::Kind::Unreadable;
    if (facts.size == 0)
        return facts.sizeless ? DriverFault::Kind::NotALibrary : DriverFault::Kind::Empty;
    // One that ends before it says which kind it is.
    if (facts.kind == LibraryFileKind::Other)
        return facts.damaged ? DriverFault::Kind::Damaged : DriverFault::Kind::NotALibrary;
    const LibraryFileKind own = librarysearch::programKind();
    if (isElf(facts.kind) != isElf(own))
        return DriverFault::Kind::NotALibrary;
    if (facts.objectFile)
        return DriverFault::Kind::ObjectFile;
    // The processor before the word size: a 32-bit x86 library is of no use on 64-bit ARM,
    // whichever its word size.
    if (!processorMayFit(facts.processor, librarysearch::programProcessor()))
        return DriverFault::Kind::OtherProcessor;
    if (facts.kind != own)
        return DriverFault::Kind::OtherBitness;
    return facts.damaged ? DriverFault::Kind::Damaged : DriverFault::Kind::NotLoadable;
}

// The library the system's words name as the one it could not find, where they name one
// other than the driver's own file: "libusb-0.1.so.4: cannot open shared object file: …".
QString missingDependency(const QString &reason, const QString &file)
{
    static const QRegularExpression named(
        QStringLiteral("^([^:/\\\\]+\\.(?:so(?:\\.[0-9]+)*|dll)): "),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = named.match(reason);
    if (!match.hasMatch() || match.captured(1) == QFileInfo(file).fileName())
        return {};
    return match.captured(1);
}

} // namespace

DriverFault DriverLibraryBoard::faultOf(DriverFault::Kind kind, const QString &file) const
{
    DriverFault fault;
    fault.kind = kind;
    fault.file = file;
    fault.systemReason = systemReason(library_.errorString());
    // The loader was given a path of its own for the judged file; the user knows the file.
    if (!judgedFile_.isEmpty() && !library_.fileName().isEmpty() &&
        library_.fileName() != judgedFile_)
        fault.systemReason.replace(library_.fileName(), judgedFile_);
    // What the file was when it was judged, the one time it was opened.
    if (!file.isEmpty() && file == judgedFile_) {
        fault.entry = facts_.entry;
        fault.fileKind = facts_.kind;
        fault.fileProcessor = facts_.processor;
        fault.dosProgram = facts_.dosProgram;
        if (fault.systemReason.isEmpty())
            fault.systemReason = facts_.reason;
    }
    fault.programKind = librarysearch::programKind();
    fault.programProcessor = librarysearch::programProcessor();
    // The machine's own architecture, not this program's: a 32-bit panel on 64-bit Windows
    // reads x86_64.
    fault.systemRuns64Bit = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    fault.driverFileName = librarysearch::fileNameFor(defaultLibraryName());
    fault.installFolder = librarysearch::installFolder();
    fault.installFolderProtected = librarysearch::installFolderProtected();
    return fault;
}

DriverFault DriverLibraryBoard::loadFault(QFile *judged) const
{
    const QString &file = judgedFile_;
    if (file.isEmpty()) {
        DriverFault fault = faultOf(DriverFault::Kind::NotFound, file);
        fault.searchedName = librarysearch::fileNameFor(requestedName_);
        fault.searchedFolders = librarysearch::searchFolders();
        return fault;
    }
    // If the file judged was changed in place by the time the loader read it, or another file
    // took its path, what was judged is not what loaded or failed to load, and the user is
    // told so.
    DriverFault::Kind kind = faultOfFile(facts_);
    if (kind == DriverFault::Kind::NotLoadable &&
        (outcome_ == LoadedLibrary::Outcome::OtherFile ||
         (judged && librarysearch::fileIdentity(*judged) != facts_.identity)))
        kind = DriverFault::Kind::Changed;
    if (kind == DriverFault::Kind::NotLoadable && outcome_ == LoadedLibrary::Outcome::Unverifiable)
        kind = DriverFault::Kind::Unverifiable;
    DriverFault fault = faultOf(kind, file);
    if (kind == DriverFault::Kind::NotLoadable) {
        fault.dependency = library_.missingDependency();
        if (fault.dependency.isEmpty())
            fault.dependency = missingDependency(fault.systemReason, file);
        if (!fault.dependency.isEmpty())
            fault.kind = DriverFault::Kind::DependencyMissing;
    }
    return fault;
}

bool DriverLibraryBoard::ensureLoaded()
{
    if (loadTried_)
        return !loadFailed_;
    loadTried_ = true;
    // The file is judged first, opened once and without anything that could block (a pipe, a
    // device): such an entry, and any file that cannot be a library of this program, never
    // reach the loader. The loader then gets the very file judged, never a name to search
    // for itself.
    const QString file = isPath_ ? namedFile_ : librarysearch::locate(requestedName_);
    judgedPath_ = file;
    judgedFile_ = file.isEmpty() ? QString() : QDir::toNativeSeparators(file);
    if (judgedFile_.isEmpty()) {
        loadFailed_ = true;
        emit failed(loadFault());
        return false;
    }
    facts_ = examineLibraryFile(file, judged_);
    if (faultOfFile(facts_) != DriverFault::Kind::NotLoadable) {
        judged_.close();
        loadFailed_ = true;
        emit failed(loadFault());
        return false;
    }
    loadFailed_ = !loadLibrary();
    // Loaded, but from a file changed in place since it was judged: not used.
    if (!loadFailed_ && librarysearch::fileIdentity(judged_) != facts_.identity) {
        library_.unload();
        outcome_ = LoadedLibrary::Outcome::OtherFile;
        loadFailed_ = true;
    }
    if (loadFailed_)
        emit failed(loadFault(&judged_));
    judged_.close();
    return !loadFailed_;
}

bool DriverLibraryBoard::loadLibrary()
{
    outcome_ = library_.load(judgedPath_, judged_);
    return outcome_ == LoadedLibrary::Outcome::Loaded;
}

QFunctionPointer DriverLibraryBoard::resolveFunction(const char *name)
{
    return library_.resolve(name);
}

template <typename Function> Function DriverLibraryBoard::lookup(Entry &entry, const char *name)
{
    if (!entry.address && !entry.missing && ensureLoaded()) {
        entry.address = resolveFunction(name);
        if (!entry.address) {
            DriverFault fault = faultOf(DriverFault::Kind::FunctionMissing, judgedFile_);
            fault.function = QString::fromLatin1(name);
            emit failed(fault);
        }
    }
    if (!entry.address)
        entry.missing = true;
    return reinterpret_cast<Function>(entry.address);
}

std::int32_t DriverLibraryBoard::OpenDevice(std::int32_t cardAddress)
{
    if (auto fn = lookup<OpenDeviceFn>(openDevice_, "OpenDevice"))
        return fn(cardAddress);
    return -1;
}

void DriverLibraryBoard::CloseDevice()
{
    if (auto fn = lookup<VoidFn>(closeDevice_, "CloseDevice"))
        fn();
}

void DriverLibraryBoard::ClearAllDigital()
{
    if (auto fn = lookup<VoidFn>(clearAllDigital_, "ClearAllDigital"))
        fn();
}

void DriverLibraryBoard::WriteAllDigital(std::int32_t pattern)
{
    if (auto fn = lookup<WriteAllDigitalFn>(writeAllDigital_, "WriteAllDigital"))
        fn(pattern);
}

std::int32_t DriverLibraryBoard::ReadAllDigital()
{
    if (auto fn = lookup<ReadAllDigitalFn>(readAllDigital_, "ReadAllDigital"))
        return fn();
    return 0;
}

} // namespace board
