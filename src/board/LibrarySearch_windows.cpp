#include "board/LibrarySearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <io.h>
#include <iterator>

#include <windows.h>

namespace board::librarysearch {

namespace {

QString folderFrom(UINT (*query)(wchar_t *, UINT))
{
    wchar_t buffer[MAX_PATH];
    const UINT length = query(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return QDir::toNativeSeparators(QString::fromWCharArray(buffer, int(length)));
}

// The folder of the program's .exe; known with or without an application object.
QString programFolder()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer))
        return {};
    return QDir::toNativeSeparators(
        QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length))))
            .absolutePath());
}

} // namespace

QString fileNameFor(const QString &name)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".dll") : name;
}

QStringList searchFolders()
{
    QStringList folders{programFolder(), folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetSystemDirectoryW(buffer, size);
                        }),
                        folderFrom([](wchar_t *buffer, UINT size) {
                            return ::GetWindowsDirectoryW(buffer, size);
                        })};
    folders += qEnvironmentVariable("PATH").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    folders.removeIf([](const QString &folder) { return !QDir::isAbsolutePath(folder); });
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString &name)
{
    // The driver's own dependencies are then looked for beside it and in the program's and
    // the system's folders only (LoadedLibrary_windows.cpp).
    return findInFolders(fileNameFor(name), searchFolders());
}

QString loaderPath(const QString &path, QFile &judged)
{
    // judged holds the file open without sharing it for deletion: no other file can take its
    // name until the load is done.
    Q_UNUSED(judged);
    return path;
}

void loaderDone(const QString &loaderPath, bool loaded)
{
    Q_UNUSED(loaderPath);
    Q_UNUSED(loaded);
}

EntryKind entryKind(const QString &path, QString *reason)
{
    Q_UNUSED(reason);
    const QString native = QDir::toNativeSeparators(path);
    // The device namespace: \\.\pipe\NAME is a named pipe, the rest are devices; so are they
    // written \\?\pipe\NAME, and so is the kernel's own tree, \\?\GLOBALROOT\Device\....
    if (native.startsWith(QLatin1String("\\\\.\\")) ||
        native.startsWith(QLatin1String("\\\\?\\pipe\\"), Qt::CaseInsensitive) ||
        native.startsWith(QLatin1String("\\\\?\\GLOBALROOT\\"), Qt::CaseInsensitive)) {
        return native.mid(4).startsWith(QLatin1String("pipe\\"), Qt::CaseInsensitive)
                   ? EntryKind::Pipe
                   : EntryKind::Device;
    }
    // DOS device names stand for the device in any folder and with any extension (NUL,
    // nul.dll, COM1.txt), though no folder holds an entry of that name.
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9]|CONIN\\$|CONOUT\\$)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QFileInfo entry(QDir::fromNativeSeparators(path));
    const QString base =
        entry.fileName().section(QLatin1Char('.'), 0, 0).section(QLatin1Char(':'), 0, 0);
    if (deviceName.match(base.trimmed()).hasMatch())
        return EntryKind::Device;
    if (!entry.exists())
        return EntryKind::Missing;
    if (entry.isDir())
        return EntryKind::Folder;
    return entry.isFile() ? EntryKind::File : EntryKind::Device;
}

EntryKind openEntry(const QString &path, QFile &file, QString *reason)
{
    // Only a regular file's path is opened, and that never waits: a named pipe or a device
    // has a name of its own (entryKind), which no file can take. What was opened is asked
    // all the same, as Linux asks fstat(): a name may lead to a pipe or a device in ways
    // entryKind() does not know, and only a file on a disk is read.
    const EntryKind named = entryKind(path);
    if (named != EntryKind::File)
        return named;
    file.setFileName(path);
    Q_UNUSED(reason);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return named;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return EntryKind::File;
    case FILE_TYPE_PIPE:
        file.close();
        return EntryKind::Pipe;
    default:
        file.close();
        return EntryKind::Device;
    }
}

QString fileIdentity(const QString &path)
{
    // No access asked for: this opens nothing that could wait, and reads only the entry.
    const HANDLE entry =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), 0,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool known = ::GetFileInformationByHandle(entry, &info);
    ::CloseHandle(entry);
    if (!known)
        return {};
    return QStringLiteral("%1:%2.%3:%4.%5:%6.%7")
        .arg(info.dwVolumeSerialNumber)
        .arg(info.nFileIndexHigh)
        .arg(info.nFileIndexLow)
        .arg(info.nFileSizeHigh)
        .arg(info.nFileSizeLow)
        .arg(info.ftLastWriteTime.dwHighDateTime)
        .arg(info.ftLastWriteTime.dwLowDateTime);
}

QString fileIdentity(QFile &open)
{
    // While QFile holds it open, without sharing it for deletion, no other file can take its
    // name: its path names it.
    return fileIdentity(open.fileName());
}

LibraryFileKind programKind()
{
    // The loader's error 193 says only that a file is no DLL for this Windows, so a DLL for
    // the other x86 Windows is told by its header.
    return sizeof(void *) == 8 ? LibraryFileKind::Pe64 : LibraryFileKind::Pe32;
}

Processor programProcessor()
{
    return processorNamed(QSysInfo::buildCpuArchitecture());
}

QString installFolder()
{
    return programFolder();
}

bool installFolderProtected()
{
    // Below Program Files or the Windows folder only an administrator may add files.
    const QString folder = programFolder();
    for (const char *variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "windir"}) {
        const QString root = QDir::toNativeSeparators(qEnvironmentVariable(variable));
        if (!root.isEmpty() && folder.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace board::librarysearch
