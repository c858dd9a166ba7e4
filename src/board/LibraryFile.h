#pragma once

#include <QString>
#include <QStringList>

class QFile;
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
    Other,      // anything else: a text, a library of another system
};

// The processor a library is built for (ELF e_machine, PE Machine), and the one this program
// runs on. A 32-bit x86 library and an x86-64 panel share a processor of two word sizes; an
// x86-64 library and an ARM panel do not.
enum class Processor
{
    Unknown, // not told: the file ends before it says
    X86,     // 32-bit x86 (i386)
    X86_64,  // x86-64 (amd64, x64)
    Arm,     // 32-bit ARM (armhf)
    Aarch64, // 64-bit ARM (arm64)
    Other,   // one this program does not know
};

// Whether a library for `library` may run on `program`, the word size aside: false only where
// the two are known to differ. A program on a processor it has no name for cannot tell a
// library for another such processor from one of its own.
bool processorMayFit(Processor library, Processor program);

// The processor of a name as QSysInfo gives it: "x86_64", "i386", "arm64", "arm".
Processor processorNamed(const QString &architecture);

// What a path names in the file system, told from its entry alone: a pipe or a device can keep
// an open() or a read() waiting for good, so neither is ever opened.
enum class EntryKind
{
    Missing,
    LinkLoop, // symbolic links that lead round in a circle
    Folder,
    Pipe,   // a named pipe (FIFO)
    Device, // a character or block device: /dev/null, NUL
    Socket,
    File, // a regular file
    // The system could not tell, for a reason of its own (an I/O error, a name too long):
    // maybe there, but not to be reached.
    Unknown,
};

// A library's header as read from its first bytes and the tables they point to.
struct LibraryHeader
{
    LibraryFileKind kind = LibraryFileKind::Other;
    // It starts as a library but places a part of itself (a table, a segment, a section)
    // beyond the file's end, or ends inside its own header: cut short or damaged. With kind
    // Other, the file ends before it tells which system and word size it is for.
    bool damaged = false;
    Processor processor = Processor::Unknown;
    // An ELF object file (.o): compiled, but not yet linked into a library.
    bool objectFile = false;
    // With kind Other: a whole program for DOS, which begins as a Windows library does.
    bool dosProgram = false;
};

// The most a header read takes from its device, whatever the header's fields promise: the
// first bytes, and at most the first entries of each table they point to.
constexpr qint64 LibraryHeaderReadLimit = 8192;

// Reads the header from a device open for reading, whose size() is the file's. Reads only
// what the header's own fields point to within that size, and never more than
// LibraryHeaderReadLimit bytes in all.
LibraryHeader readLibraryHeader(QIODevice &device);

// The most an import table read takes from its device, and the libraries it names at most:
// a driver imports a handful.
constexpr qint64 ImportedLibrariesReadLimit = 65536;
constexpr qsizetype ImportedLibrariesCounted = 256;

// The libraries a Windows library imports (its import table), by their file names as written
// there, each once; empty for any other file. Reads only what the header's fields point to
// within the device's size, and never more than ImportedLibrariesReadLimit bytes in all.
QStringList readImportedLibraries(QIODevice &device);

// What a file named for loading is, found out without anything that could block: its entry
// first; a regular file is then opened once, as image, and what was opened is judged. image
// stays open, so that what loads is what was judged (LoadedLibrary).
struct LibraryFileFacts
{
    EntryKind entry = EntryKind::Missing;
    // Missing for an entry that is no regular file; Unreadable when it cannot be opened.
    LibraryFileKind kind = LibraryFileKind::Missing;
    bool damaged = false;
    Processor processor = Processor::Unknown;
    bool objectFile = false;
    bool dosProgram = false;
    qint64 size = 0;
    // Of no size, yet bytes can be read from it: a file the kernel makes up as it is read
    // (/proc, /sys), not an empty one.
    bool sizeless = false;
    // Who the opened file was (librarysearch::fileIdentity()): the file the loader then opens
    // by its path is the same while the path still names this.
    QString identity;
    // The system's words where it could not look at the entry (Unknown) or open the file.
    QString reason;
};

LibraryFileFacts examineLibraryFile(const QString &file, QFile &image);

// The first of these folders that holds an entry named fileName (a file, or anything else by
// that name, which the system's search would meet first too), as an absolute path; empty if
// none does. Relative folders are passed over: they would mean the working directory.
QString findInFolders(const QString &fileName, const QStringList &folders);

} // namespace board
