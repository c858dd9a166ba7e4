#pragma once

#include <QString>

// What differs between systems for the process as a whole. One source file per system
// implements it (Process_linux.cpp, Process_windows.cpp, Process_other.cpp); CMake picks it.
namespace platform {

// What the process sets up first, before the command line is read: on Linux the timer
// slack that would make every 1 ms tick late; on Windows the folders DLLs are loaded from
// (the program's and the system's only), and the console of the shell that started the
// program, which a windowed program does not get by itself, so that --help and --version
// print there.
void prepareProcess();

// Writes text to standard output, or to standard error where `isError`, as UTF-8 to a terminal,
// a pipe or a file; to a Windows console as characters, whatever its code page.
void printText(const QString &text, bool isError);

// Shows a text the program would print before it has any window (the help, the version, a
// command-line error) in a message box of the system, where printing would reach no one:
// on Windows, when the program was started with neither a console nor a redirected stream
// (from a shortcut or the Start menu), as Qt's own command-line parser does there. Returns
// whether it did; false where the stream reaches someone, and always elsewhere, where a
// program's standard streams go to a terminal, a pipe or the desktop's log. Waits until the
// box is confirmed; call it before the application object exists, never from a handler.
bool showWhereNothingPrints(const QString &title, const QString &text, bool isError);

} // namespace platform
