#include "board/LibrarySearch.h"

#include "board/LinkerConfiguration.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace board::librarysearch {

QString fileNameFor(const QString &name)
{
    return name.contains(QLatin1String(".so")) ? name : QStringLiteral("lib%1.so").arg(name);
}

QStringList searchFolders()
{
    // The dynamic linker's order: LD_LIBRARY_PATH, the folders of its configuration (through
    // its cache), then the system's own. The linker takes an empty or relative element of
    // LD_LIBRARY_PATH from the working directory, which is never searched. Its folders keep
    // their bytes, UTF-8 or not; the linker parts them at colons and semicolons alike.
    QStringList folders;
    for (const QByteArray &folder : qgetenv("LD_LIBRARY_PATH").replace(';', ':').split(':'))
        if (!folder.isEmpty())
            folders << platform::decodeFileName(folder);
    folders << linkerConfigurationFolders(QStringLiteral("/etc/ld.so.conf"));
    folders << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    folders.removeIf([](const QString &folder) { return !QDir::isAbsolutePath(folder); });
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString &name)
{
    const QString file = fileNameFor(name);
    for (const QString &folder : searchFolders()) {
        const QString candidate = QFileInfo(QDir(folder), file).absoluteFilePath();
        const EntryKind entry = entryKind(candidate);
        if (entry == EntryKind::Missing)
            continue;
        // ld.so goes on past a library of the other word size or another processor (i386
        // multiarch sorts before x86_64); anything else it meets stops its search.
        QFile judged;
        const LibraryFileFacts facts = examineLibraryFile(candidate, judged);
        const bool elf =
            facts.kind == LibraryFileKind::Elf32 || facts.kind == LibraryFileKind::Elf64;
        if (entry == EntryKind::File && elf &&
            (facts.kind != programKind() || !processorMayFit(facts.processor, programProcessor())))
            continue;
        return candidate;
    }
    return {};
}

namespace {

EntryKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISFIFO(mode))
        return EntryKind::Pipe;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    return EntryKind::Device;
}

// What a failed stat(), open() or fstat() says of the path; reason gets the system's words
// where they tell more than the kind.
EntryKind kindOfError(int error, QString *reason)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return EntryKind::Missing;
    case ELOOP:
        return EntryKind::LinkLoop;
    case EACCES:
        // A folder on the way that may not be searched, or a file that may not be read: the
        // file may well be there, and opening it fails at once, as unreadable.
        return EntryKind::File;
    default:
        // EOVERFLOW, EIO, ENAMETOOLONG...: there may well be a file, which cannot be reached.
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(error));
        return EntryKind::Unknown;
    }
}

QString identityOf(const struct stat &entry)
{
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(entry.st_dev)
        .arg(entry.st_ino)
        .arg(entry.st_size)
        .arg(entry.st_mtim.tv_sec)
        .arg(entry.st_mtim.tv_nsec);
}

} // namespace

EntryKind entryKind(const QString &path, QString *reason)
{
    // stat() follows links as the dynamic linker does, and opens nothing.
    struct stat entry = {};
    if (::stat(platform::encodeFileName(path).constData(), &entry) != 0)
        return kindOfError(errno, reason);
    return kindOf(entry.st_mode);
}

EntryKind openEntry(const QString &path, QFile &file, QString *reason)
{
    // The entry first, so that no pipe or device is opened that was there all along; then
    // without waiting, in case one took the file's place since.
    const EntryKind named = entryKind(path, reason);
    if (named != EntryKind::File)
        return named;
    const int descriptor = ::open(platform::encodeFileName(path).constData(),
                                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return kindOfError(errno, reason);
    struct stat opened = {};
    if (::fstat(descriptor, &opened) != 0) {
        const int error = errno;
        ::close(descriptor);
        return kindOfError(error, reason);
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        return kindOf(opened.st_mode);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle))
        ::close(descriptor);
    return EntryKind::File;
}

QString fileIdentity(QFile &open)
{
    struct stat entry = {};
    return ::fstat(open.handle(), &entry) == 0 ? identityOf(entry) : QString();
}

QString fileIdentity(const QString &path)
{
    struct stat entry = {};
    return ::stat(platform::encodeFileName(path).constData(), &entry) == 0 ? identityOf(entry)
                                                                           : QString();
}

LibraryFileKind programKind()
{
    return sizeof(void *) == 8 ? LibraryFileKind::Elf64 : LibraryFileKind::Elf32;
}

Processor programProcessor()
{
    return processorNamed(QSysInfo::buildCpuArchitecture());
}

QString installFolder()
{
    // The search path has many folders; none is the one place.
    return {};
}

bool installFolderProtected()
{
    return false;
}

} // namespace board::librarysearch
