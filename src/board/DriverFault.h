#pragma once

#include "board/LibraryFile.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace board {

// What went wrong with the driver library, as facts: the program's layer puts them into words
// for its user. Each field is filled where the kind of fault gives it.
struct DriverFault
{
    enum class Kind
    {
        NotFound,          // a bare name that the system's search found in none of its folders
        FileMissing,       // the named file is not there
        NotAFile,          // a folder, a pipe, a device, a socket or a loop of links (entry)
        Empty,             // a file of no bytes
        Unreadable,        // the file is there but cannot be read
        Damaged,           // it starts as a library but is cut short or damaged
        OtherBitness,      // a library of this system, built for the other word size
        OtherProcessor,    // a library of this system, built for another processor
        ObjectFile,        // an object file of this system, not linked into a library
        NotALibrary,       // no library of this system (fileKind tells what it is instead)
        Changed,           // judged as a file that the system could load, but another file or
                           // a changed one was there when it tried
        Unverifiable,      // loaded, but which file the system took cannot be told (Linux:
                           // no procfs at /proc), so it is not used
        DependencyMissing, // the system names a library it needs and cannot find (dependency)
        NotLoadable,       // the system would not load it for a reason of its own
        FunctionMissing,   // loaded, but one of the five functions is not in it
    };

    Kind kind = Kind::NotFound;
    // The library's file with its full path, in the system's separators; empty for NotFound.
    QString file;
    // NotFound: the file name looked for and the folders it was looked for in, in their order.
    QString searchedName;
    QStringList searchedFolders;
    // FunctionMissing: the function's name.
    QString function;
    // The system's own words on the failure, without Qt's English frame; empty when it gave
    // none worth showing.
    QString systemReason;
    // DependencyMissing: the library's file name as the system gave it.
    QString dependency;
    // What the file is by its entry and its header, and what this program can load.
    EntryKind entry = EntryKind::Missing;
    LibraryFileKind fileKind = LibraryFileKind::Missing;
    LibraryFileKind programKind = LibraryFileKind::Other;
    // The processor the file is built for (Unknown where it does not say), and this
    // program's.
    Processor fileProcessor = Processor::Unknown;
    // NotALibrary: the file is a program for DOS.
    bool dosProgram = false;
    Processor programProcessor = Processor::Unknown;
    // Whether this system runs 64-bit programs at all: a 32-bit Windows runs none, so no
    // 64-bit panel is any help there.
    bool systemRuns64Bit = true;
    // The driver's usual file name on this system: libk8055d.so, k8055d.dll.
    QString driverFileName;
    // Where a driver found by name belongs when the system has one such folder (on Windows the
    // program's folder), and whether only an administrator may add files there.
    QString installFolder;
    bool installFolderProtected = false;
};

} // namespace board

Q_DECLARE_METATYPE(board::DriverFault)
