#pragma once

namespace app::platform {

// What the process sets up first, before the command line is read, where systems differ:
// on Linux the timer slack that would make every 1 ms tick late; on Windows the console of
// the shell that started the program, which a windowed program does not get by itself, so
// that --help and --version print there.
void prepareProcess();

} // namespace app::platform
