#pragma once

#include "app/CommandLine.h"
#include "board/Board.h"

#include <functional>
#include <memory>

namespace app {

// Makes the board the panel runs on, once the application object exists. A virtual board
// gets its view beside the controls; the driver library's faults are shown as the panel's.
using BoardFactory = std::function<std::unique_ptr<board::Board>(const Options &options)>;

// The board the options name: the virtual board at their card address, or the driver library
// they name (the system's default one where they name none).
std::unique_ptr<board::Board> namedBoard(const Options &options);

// Runs the panel as the command line asked, until it ends: the application object, the board
// that makeBoard makes and the windows. main()'s argc and argv go to the application object.
// Returns the exit status; after a fault inside a handler, EXIT_FAILURE once the windows are
// gone and a box has shown the fault.
int runPanel(int &argc, char **argv, const Options &options,
             const BoardFactory &makeBoard = namedBoard);

// What the program does with main()'s arguments: prepares the process, reads the command
// line, and prints (or, with no console to print to, shows) the help, the version or the
// error it asks for, or runs the panel. Returns the exit status.
int runProgram(int &argc, char **argv);

} // namespace app
