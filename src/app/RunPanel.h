#pragma once

#include "app/CommandLine.h"
#include "board/Board.h"

#include <functional>
#include <memory>

namespace boardwindow {
class BoardView;
}

namespace app {

class ControlPanel;

// A board the panel runs on, with what belongs to it, so that the panel never asks which
// kind of board it is.
struct PanelBoard
{
    explicit PanelBoard(std::unique_ptr<board::Board> made) : board(std::move(made)) {}

    std::unique_ptr<board::Board> board;
    // Makes the board's own view, shown beside the controls (the virtual board's); none where
    // the board has none.
    std::function<std::unique_ptr<boardwindow::BoardView>()> makeView;
    // Has the panel show the board's faults as they come (the driver library's); none where
    // the board has none to tell.
    std::function<void(ControlPanel &panel)> showFaultsIn;
};

// Makes the board the panel runs on, once the application object exists.
using BoardFactory = std::function<PanelBoard(const Options &options)>;

// The board the options name: the virtual board at their card address, with its view, or the
// driver library they name (the system's default one where they name none), with its faults.
PanelBoard namedBoard(const Options &options);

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
