#include "board/DriverLibraryBoard.h"

#include "board/LibrarySearch.h"

#include <QDir>
#include <QFileInfo>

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

bool DriverLibraryBoard::ensureLoaded()
{
    if (!loadTried_) {
        loadTried_ = true;
        if (!isPath_)
            library_.setFileName(librarysearch::locate(requestedName_));
        if (!library_.load()) {
            loadFailed_ = true;
            QString reason = librarysearch::explainLoadFailure(library_.fileName());
            if (reason.isEmpty())
                reason = library_.errorString();
            emit failed(tr("Die Treiberbibliothek „%1“ konnte nicht geladen werden.\n\n"
                           "Grund: %2\n\n%3")
                            .arg(requestedName_, reason, librarysearch::whereItBelongs()));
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
            QString reason = library_.errorString();
            if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
                reason = tr("Die Bibliothek enthält kein Symbol dieses Namens.");
            emit failed(tr("Die Treiberbibliothek „%1“ enthält die Funktion „%2“ nicht.\n\n"
                           "Grund: %3\n\n%4")
                            .arg(library_.fileName(), QLatin1String(name), reason,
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
