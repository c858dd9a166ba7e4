#include "app/RunPanel.h"

#include "app/Application.h"
#include "app/ControlPanel.h"
#include "app/DriverMessages.h"
#include "app/PanelWindows.h"
#include "board/DriverLibraryBoard.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "common/Random.h"
#include "platform/Arguments.h"
#include "platform/Process.h"

#include <memory>

namespace app {

namespace {

// The board, the windows and their event loop; all of it is gone when this returns. A board
// given is used instead of the one the options name.
int runWindows(Application &application, const Options &options, board::Board *given = nullptr)
{
    board::DriverLibraryBoard driver(options.driverFile.isEmpty()
                                         ? board::DriverLibraryBoard::defaultLibraryName()
                                         : options.driverFile);
    board::VirtualBoard virtualBoard(options.cardAddress);
    board::Board &board = given                  ? *given
                          : options.virtualBoard ? static_cast<board::Board &>(virtualBoard)
                                                 : driver;
    common::StdRandom random;
    auto panel = std::make_unique<ControlPanel>(board, random);
    panel->setCardAddress(options.cardAddress);
    reportDriverFaults(driver, *panel);
    QObject::connect(panel.get(), &ControlPanel::faulted, &application, &Application::stop);
    application.setQuitOnLastWindowClosed(false);

    // The virtual board's view lives and ends with the control panel.
    std::unique_ptr<boardwindow::BoardView> boardView;
    if (options.virtualBoard && !given) {
        boardView = std::make_unique<boardwindow::BoardView>(virtualBoard);
        attachBoardView(*panel, *boardView);
    }
    // The windows hold the contents from here on, and end before the boards they show.
    PanelWindows windows(std::move(panel), std::move(boardView));
    QObject::connect(&windows, &PanelWindows::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.show();
    return application.exec();
}

} // namespace

namespace {

int runApplication(int &argc, char **argv, const Options &options, board::Board *given)
{
    Application application(argc, argv);
    const int status = runWindows(application, options, given);
    // A fault is shown only now, from no handler and with no timer left to tick.
    if (!application.faultMessage().isEmpty())
        return application.showFault();
    return status;
}

} // namespace

int runPanel(int &argc, char **argv, const Options &options)
{
    return runApplication(argc, argv, options, nullptr);
}

int runPanel(int &argc, char **argv, board::Board &board, const Options &options)
{
    return runApplication(argc, argv, options, &board);
}

int runProgram(int &argc, char **argv)
{
    platform::prepareProcess();
    // Read before the application object exists, so --help and --version need no display.
    const CommandLine commandLine = parseCommandLine(platform::commandLineArguments(argc, argv));
    if (commandLine.action != CommandLine::Action::Run)
        return finish(commandLine);
    return runPanel(argc, argv, commandLine.options);
}

} // namespace app
