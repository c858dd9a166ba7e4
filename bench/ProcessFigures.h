#pragma once

// What a soak run measures of its own process. One source file per system implements it
// (ProcessFigures_linux.cpp, ProcessFigures_windows.cpp, ProcessFigures_other.cpp); CMake
// picks it.
namespace bench {

// User and system time the process has used so far, in seconds.
double cpuSeconds();

// The process's resident memory in kB, or -1 where the system does not tell.
long residentKilobytes();

} // namespace bench
