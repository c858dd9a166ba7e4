#include "board/DriverLibraryBoard.h"

#include "board/LibraryFile.h"
#include "board/LibrarySearch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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
    library_.setFileName(isPath_ ? QFileInfo(fileName).absoluteFilePath() : fileName);
}

DriverLibraryBoard::~DriverLibraryBoard() = default;

namespace {

// The system's own words from QLibrary's "Cannot load library FILE: REASON" (or "Cannot
// resolve symbol ..."), without the English frame; empty when they say nothing.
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

// "Sentence. (system's words)", the German first: the system's text never stands alone.
QString withSystemReason(const QString &sentence, const QString &errorString)
{
    const QString reason = systemReason(errorString);
    return reason.isEmpty() ? sentence : QStringLiteral("%1 (%2)").arg(sentence, reason);
}

} // namespace

QString DriverLibraryBoard::fileForMessages() const
{
    if (isPath_)
        return QDir::toNativeSeparators(library_.fileName());
    // Found by name: the file the system's search would take first, where we can tell.
    const QString found =
        findInFolders(librarysearch::fileNameFor(requestedName_), librarysearch::searchFolders());
    return found.isEmpty() ? QString() : QDir::toNativeSeparators(found);
}

QString DriverLibraryBoard::loadFailureMessage() const
{
    const QString file = fileForMessages();
    QString where;
    QString reason;
    if (file.isEmpty()) {
        where = tr("„%1“ wurde in diesen Ordnern gesucht: %2.")
                    .arg(librarysearch::fileNameFor(requestedName_),
                         librarysearch::searchFolders().join(QStringLiteral(", ")));
        reason = withSystemReason(tr("In keinem dieser Ordner wurde sie gefunden."),
                                  library_.errorString());
    } else {
        where = tr("Datei: %1").arg(file);
        const LibraryFileKind kind = libraryFileKind(file);
        switch (kind) {
        case LibraryFileKind::Missing:
            reason = tr("Die Datei ist nicht vorhanden.");
            break;
        case LibraryFileKind::Unreadable:
            reason =
                tr("Die Datei kann nicht gelesen werden; vermutlich fehlt die Leseberechtigung.");
            break;
        default:
            reason = librarysearch::explainUnloadable(kind);
            if (reason.isEmpty())
                reason = withSystemReason(
                    tr("Das System kann sie nicht laden; häufig fehlt eine Bibliothek, von der sie "
                       "abhängt."),
                    library_.errorString());
        }
    }
    return tr("Die Treiberbibliothek der Karte konnte nicht geladen werden.\n\n%1\nGrund: "
              "%2\n\n%3")
        .arg(where, reason, librarysearch::whereItBelongs());
}

bool DriverLibraryBoard::ensureLoaded()
{
    if (!loadTried_) {
        loadTried_ = true;
        if (!isPath_)
            library_.setFileName(librarysearch::locate(requestedName_));
        if (!library_.load()) {
            loadFailed_ = true;
            emit failed(loadFailureMessage());
        }
    }
    return !loadFailed_;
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
            QString file = fileForMessages();
            if (file.isEmpty())
                file = QDir::toNativeSeparators(library_.fileName());
            emit failed(
                tr("Die Treiberbibliothek „%1“ enthält die Funktion „%2“ nicht.\n\nGrund: "
                   "%3\n\n%4")
                    .arg(file, QLatin1String(name),
                         withSystemReason(tr("Vermutlich stammt sie aus einer anderen Version "
                                             "des Treibers."),
                                          library_.errorString()),
                         librarysearch::whereItBelongs()));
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
