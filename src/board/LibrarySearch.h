#pragma once

#include "board/LibraryFile.h"

#include <QString>
#include <QStringList>

// What differs between systems in finding and loading the driver library, and in explaining
// a failure. One source file per system implements it; CMake picks the file.
namespace board::librarysearch {

// The library's file name on this system for a bare name: libk8055d.so, k8055d.dll.
QString fileNameFor(const QString &name);

// The folders where a library given by bare name is looked for, in the order they are tried,
// as the user would write them.
QStringList searchFolders();

// The file to load for a library given by bare name, settled right before the load. On
// Windows the library is looked for in searchFolders() (the program's own folder first) and
// never in the current working directory, so a library planted in a document folder is
// never loaded; when it is nowhere, the answer is where it belongs, in the program's folder.
// Elsewhere the name is left to the system's own search, which never looks in the working
// directory either.
QString locate(const QString &name);

// Why a file of this kind, which exists, cannot be loaded, when its kind tells (a library for
// another system or of the other bitness): a German sentence with what to do instead; else
// empty.
QString explainUnloadable(LibraryFileKind kind);

// The German advice on where the library belongs on this system.
QString whereItBelongs();

// The characters that make a driver file's name a path rather than a bare name for the
// search, as the help names them: "/" on Linux; on Windows "/ oder \".
QString pathSeparatorsText();

} // namespace board::librarysearch
