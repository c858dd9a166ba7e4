#pragma once

#include <QString>

// What differs between systems in finding and loading the driver library. One source file
// per system implements it (LibrarySearch_posix.cpp, LibrarySearch_windows.cpp).
namespace board::librarysearch {

// The file to load for a library given by bare name, settled right before the load. On
// Windows the library is looked for in the program's own folder, then the system folders,
// then the folders of PATH, and never in the current working directory, so a library
// planted in a document folder is never loaded; when it is nowhere, the answer is where it
// belongs, in the program's folder, and the load fails naming that. Elsewhere the name is
// left to the system's own search, which never looks in the working directory.
QString locate(const QString &name);

// After the load of this file failed: a German explanation of the failure where the
// system's own reason would not tell the user what to do, else an empty string.
QString explainLoadFailure(const QString &file);

// The German advice on where the library belongs on this system.
QString whereItBelongs();

} // namespace board::librarysearch
