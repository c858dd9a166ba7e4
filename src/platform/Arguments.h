#pragma once

#include <QStringList>

// The command line as the system holds it. Arguments_windows.cpp reads it on Windows,
// Arguments_linux.cpp on every other system; CMake picks the file.
namespace platform {

// The program's arguments, its own name first, read before any application object exists
// (QCoreApplication::arguments() needs one, and with the GUI one a display), so that --help
// and --version work without a display. argc and argv are those main() was given; on
// Windows they are only a fallback, since there argv is in the ANSI code page and loses
// every character outside it (a folder named in Cyrillic on a German Windows, say).
QStringList commandLineArguments(int argc, char *argv[]);

} // namespace platform
