#include "board/LoadedLibrary.h"

#include "board/LibraryFile.h"
#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <iterator>

#include <windows.h>

namespace board {

namespace {

// Where the driver's own dependencies are looked for: the driver's folder, then the
// program's and the system's (LoadLibraryExW's LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR and
// _DEFAULT_DIRS); never the working directory, the Windows folder or PATH.
constexpr DWORD DependencySearch =
    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;

QString programFolder()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length))))
        .absolutePath();
}

QString systemFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length)));
}

QString systemWords(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString words =
        length != 0 ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    ::LocalFree(text);
    return words;
}

// The first library that the driver at path needs, directly or through another it needs,
// which the loader finds in none of its folders: Windows says only that a module is missing
// (error 126), not which. Looked for as the loader looks: a library of that name already
// loaded serves, and a name of the system's API sets is no file.
QString firstMissingImport(const QString &path)
{
    const QStringList folders{QFileInfo(path).absolutePath(), programFolder(), systemFolder()};
    QStringList files{path};
    QSet<QString> seen;
    // A driver and its helpers are a few files; the system's own are not followed.
    constexpr qsizetype FilesRead = 64;
    for (qsizetype i = 0; i < files.size() && i < FilesRead; ++i) {
        // Opened as the driver was: a regular file only, never a device that could wait.
        QFile file;
        if (librarysearch::openEntry(files[i], file) != EntryKind::File || !file.isOpen())
            continue;
        const QStringList imports = readImportedLibraries(file);
        for (const QString &name : imports) {
            const QString key = name.toLower();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            if (key.startsWith(QLatin1String("api-")) || key.startsWith(QLatin1String("ext-")) ||
                ::GetModuleHandleW(reinterpret_cast<const wchar_t *>(name.utf16())))
                continue;
            const QString found = findInFolders(name, folders);
            if (found.isEmpty())
                return name;
            if (QFileInfo(found).absolutePath().compare(systemFolder(), Qt::CaseInsensitive) != 0)
                files.append(found);
        }
    }
    return {};
}

} // namespace

// Windows's loader, given the judged path: no other file can take that path while judged
// holds the file open (librarysearch::loaderPath()).
struct LoadedLibrary::Private
{
    QString fileName;
    // Windows's loader keeps a library for good: a driver may keep threads or a device of its
    // own. One let go is no longer used.
    HMODULE module = nullptr;
    bool used = false;
    QString error;
    QString dependency;

    bool load();
};

bool LoadedLibrary::Private::load()
{
    if (module)
        return true;
    // The loader adds ".dll" to a name without an extension, and would load another file; a
    // dot at its end, which the system drops from a path, keeps it the file given.
    QString path = QDir::toNativeSeparators(fileName);
    if (!QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.');
    // A library that cannot be loaded is reported by the panel, not by a box of the system's.
    DWORD errorMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &errorMode);
    module = ::LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                              DependencySearch);
    const DWORD lastError = ::GetLastError();
    ::SetThreadErrorMode(errorMode, nullptr);
    if (module)
        return true;
    error = systemWords(lastError);
    dependency = lastError == ERROR_MOD_NOT_FOUND ? firstMissingImport(fileName) : QString();
    return false;
}

LoadedLibrary::LoadedLibrary() : d_(std::make_unique<Private>()) {}

LoadedLibrary::~LoadedLibrary() = default;

LoadedLibrary::Outcome LoadedLibrary::load(const QString &path, QFile &judged)
{
    const QString loaderPath = librarysearch::loaderPath(path, judged);
    d_->fileName = loaderPath;
    d_->used = d_->load();
    librarysearch::loaderDone(loaderPath, d_->used);
    return d_->used ? Outcome::Loaded : Outcome::Failed;
}

void LoadedLibrary::unload()
{
    d_->used = false;
}

bool LoadedLibrary::isLoaded() const
{
    return d_->used;
}

QFunctionPointer LoadedLibrary::resolve(const char *name)
{
    if (!d_->used || !d_->module)
        return nullptr;
    return reinterpret_cast<QFunctionPointer>(::GetProcAddress(d_->module, name));
}

QString LoadedLibrary::fileName() const
{
    return d_->fileName;
}

QString LoadedLibrary::errorString() const
{
    return d_->error;
}

QString LoadedLibrary::missingDependency() const
{
    return d_->dependency;
}

} // namespace board
