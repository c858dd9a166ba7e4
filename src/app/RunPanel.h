#pragma once

#include "app/CommandLine.h"

namespace board {
class Board;
}

namespace app {

// Runs the panel as the command line asked, until it ends: the application object, the board
// (the driver library or the virtual board with its window) and the main window. main()'s
// argc and argv go to the application object. Returns the exit status; after a fault inside
// a handler, EXIT_FAILURE once the windows are gone and a box has shown the fault.
int runPanel(int &argc, char **argv, const Options &options);
// The same on this board, whatever the options name: for a board a test scripts.
int runPanel(int &argc, char **argv, board::Board &board, const Options &options);

// What the program does with main()'s arguments: prepares the process, reads the command
// line, and prints (or, with no console to print to, shows) the help, the version or the
// error it asks for, or runs the panel. Returns the exit status.
int runProgram(int &argc, char **argv);

} // namespace app
