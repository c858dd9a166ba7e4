#include "board/LibrarySearch.h"

#include "board/LinkerConfiguration.h"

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
