#pragma once

#include <QString>
#include <QStringList>

namespace board {

// How much of a linker configuration is read at most: how deep includes go below the file
// itself, how many files in all, how many bytes in all and in one file. Past any of them the
// rest is left out, as the linker leaves out a file it cannot read.
struct LinkerConfigurationLimits
{
    static constexpr int Depth = 32;
    static constexpr int Files = 512;
    static constexpr qint64 Bytes = 4 << 20;
    static constexpr qint64 FileBytes = 1 << 20;
};

// The folders a dynamic linker configuration file (ld.so.conf) names, in their order, with
// those of the files it includes: "include" takes one or more glob patterns, a relative one
// taken from the including file's folder; "#" starts a comment. Names keep their bytes
// (platform/FileNames). A file included again, as in an include loop, is read only once;
// only regular files are read, none that could block (a pipe, a device, a file of /proc),
// within LinkerConfigurationLimits. A configuration of Unix systems only.
QStringList linkerConfigurationFolders(const QString &file);

} // namespace board
