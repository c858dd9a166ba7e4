#pragma once

#include <QString>
#include <QStringList>

namespace board {

// What a file is, read from its header: enough to tell a user why a driver library cannot be
// loaded before the system's own, terser reason.
enum class LibraryFileKind
{
    Missing,    // no such file
    Unreadable, // there, but cannot be read
    Elf32,      // a Linux library for a 32-bit system
    Elf64,      // a Linux library for a 64-bit system
    Pe32,       // a Windows library for 32-bit x86
    Pe64,       // a Windows library for x64
    Other,      // anything else: a text, a library for another machine
};

LibraryFileKind libraryFileKind(const QString &file);

// The first of these folders that holds fileName, as an absolute path; empty if none does.
// Relative folders are passed over: they would mean the working directory.
QString findInFolders(const QString &fileName, const QStringList &folders);

} // namespace board
