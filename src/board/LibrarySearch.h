#pragma once

#include "board/LibraryFile.h"

#include <QString>
#include <QStringList>

class QFile;

// What differs between systems in finding and loading the driver library, and what a failure
// can tell of it. One source file per system implements it; CMake picks the file.
namespace board::librarysearch {

// The library's file name on this system for a bare name: libk8055d.so, k8055d.dll.
QString fileNameFor(const QString &name);

// The folders where a library given by bare name is looked for, in the order they are tried,
// as the user would write them. Only absolute ones: a relative folder, or an empty one, would
// mean the working directory.
QStringList searchFolders();

// The file to load for a library given by bare name, as an absolute path: the first in
// searchFolders() that the system's loader would take, passing over what it passes over (on
// Linux a library of the other word size or of another processor); empty when there is none.
// The loader is given the file found, never the bare name: its own search could look in the
// working directory (an empty element of LD_LIBRARY_PATH means it). On Windows the program's
// own folder comes first; the driver's own dependencies are looked for beside it and in the
// program's and the system's folders alone (LoadedLibrary).
QString locate(const QString &name);

// Windows: the path that makes the system's loader open the very file judged, the file at
// path that judged holds open for reading: the judged path, which no other file can take
// while judged holds it open. (On Linux, LoadedLibrary checks what loaded instead.)
QString loaderPath(const QString &path, QFile &judged);

// Ends what loaderPath() set up once the loader is done with it.
void loaderDone(const QString &loaderPath, bool loaded);

// What a path names, told from its entry in the file system without opening it (stat, and on
// Windows its device names such as NUL, which no entry shows).
// Where the system cannot tell (Unknown) or, in openEntry(), cannot open the file, reason gets
// its own words.
EntryKind entryKind(const QString &path, QString *reason = nullptr);

// Opens the regular file at path for reading, and tells what path named: only a regular file
// is opened, and never so that the open or a read could wait (a pipe swapped in after the look
// at the entry answers at once); the kind is that of what was opened. file is left closed
// where path names no regular file or it cannot be opened.
EntryKind openEntry(const QString &path, QFile &file, QString *reason = nullptr);

// Who a file is: its place in the file system, size and last change. The same for the open
// file and for its path while the path names that file, unchanged; empty when there is none.
QString fileIdentity(QFile &open);
QString fileIdentity(const QString &path);

// The kind of library file this program can load: its system's format and its word size.
LibraryFileKind programKind();

// The processor this program was built for.
Processor programProcessor();

// Where a library found by name belongs when the system has one such folder (on Windows the
// program's own folder, which is searched first); empty elsewhere.
QString installFolder();

// Whether only an administrator may add files to installFolder().
bool installFolderProtected();

} // namespace board::librarysearch
