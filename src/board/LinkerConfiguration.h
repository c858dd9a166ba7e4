#pragma once

#include <QString>
#include <QStringList>

namespace board {

// The folders a dynamic linker configuration file (ld.so.conf) names, in their order, with
// those of the files it includes: "include" takes one or more glob patterns, a relative one
// taken from the including file's folder; "#" starts a comment. A file included again, as
// in an include loop, is read only once; only regular files up to a megabyte are read, none
// that could block (a pipe, a device, a file of /proc).
QStringList linkerConfigurationFolders(const QString &file);

} // namespace board
