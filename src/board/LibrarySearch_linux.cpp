#include "board/LibrarySearch.h"

#include "board/LinkerConfiguration.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace board::librarysearch {

QString fileNameFor(const QString &name)
{
    return name.contains(QLatin1String(".so")) ? name : QStringLiteral("lib%1.so").arg(name);
}

QStringList searchFolders()
{
    // The dynamic linker's order: LD_LIBRARY_PATH, the folders of its configuration (through
    // its cache), then the system's own.
    QStringList folders =
        qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << linkerConfigurationFolders(QStringLiteral("/etc/ld.so.conf"));
    folders << QStringLiteral("/lib") << QStringLiteral("/usr/lib");
    folders.removeDuplicates();
    return folders;
}

QString locate(const QString &name)
{
    // The dynamic linker never searches the working directory (unless LD_LIBRARY_PATH names
    // it, which is the user's choice).
    return name;
}

EntryKind entryKind(const QString &path)
{
    // stat() follows links as the dynamic linker does, and opens nothing.
    struct stat entry = {};
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0)
        // A folder on the way that may not be searched: the file may well be there, and
        // opening it fails at once, as unreadable.
        return errno == EACCES ? EntryKind::File : EntryKind::Missing;
    if (S_ISREG(entry.st_mode))
        return EntryKind::File;
    if (S_ISDIR(entry.st_mode))
        return EntryKind::Folder;
    if (S_ISFIFO(entry.st_mode))
        return EntryKind::Pipe;
    if (S_ISSOCK(entry.st_mode))
        return EntryKind::Socket;
    return EntryKind::Device;
}

LibraryFileKind programKind()
{
    return sizeof(void *) == 8 ? LibraryFileKind::Elf64 : LibraryFileKind::Elf32;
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
