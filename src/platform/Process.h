#pragma once

// What differs between systems for the process as a whole. One source file per system
// implements it (Process_linux.cpp, Process_windows.cpp, Process_other.cpp); CMake picks it.
namespace platform {

// What the process sets up first, before the command line is read: on Linux the timer
// slack that would make every 1 ms tick late; on Windows the console of the shell that
// started the program, which a windowed program does not get by itself, so that --help and
// --version print there.
void prepareProcess();

} // namespace platform
