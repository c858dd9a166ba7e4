#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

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

// What a path names in the file system, told from its entry alone: a pipe or a device can keep
// an open() or a read() waiting for good, so neither is ever opened.
enum class EntryKind
{
    Missing,
    Folder,
    Pipe,   // a named pipe (FIFO)
    Device, // a character or block device: /dev/null, NUL
    Socket,
    File, // a regular file
};

// A library's header as read from its first bytes and the tables they point to.
struct LibraryHeader
{
    LibraryFileKind kind = LibraryFileKind::Other;
    // It starts as a library but places a part of itself (a table, a segment, a section)
    // beyond the file's end, or ends inside its own header: cut short or damaged. With kind
    // Other, the file ends before it tells which system and word size it is for.
    bool damaged = false;
};

// Reads the header from a device open for reading, whose size() is the file's. Reads only
// what the header's own fields point to within that size, a few kilobytes at most.
LibraryHeader readLibraryHeader(QIODevice &device);

// What a file named for loading is, found out without anything that could block: its entry
// first; a regular file is then opened and its header read.
struct LibraryFileFacts
{
    EntryKind entry = EntryKind::Missing;
    // Missing for an entry that is no regular file; Unreadable when it cannot be opened.
    LibraryFileKind kind = LibraryFileKind::Missing;
    bool damaged = false;
    qint64 size = 0;
};

LibraryFileFacts examineLibraryFile(const QString &file);

// The first of these folders that holds an entry named fileName (a file, or anything else by
// that name, which the system's search would meet first too), as an absolute path; empty if
// none does. Relative folders are passed over: they would mean the working directory.
QString findInFolders(const QString &fileName, const QStringList &folders);

} // namespace board
