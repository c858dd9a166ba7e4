#include "app/RunPanel.h"

#include "app/Application.h"
#include "app/DriverMessages.h"
#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/DriverLibraryBoard.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "common/Random.h"
#include "platform/Arguments.h"
#include "platform/Process.h"

#include <memory>

namespace app {

namespace {

// The board, the windows and their event loop; all of it is gone when this returns.
int runWindows(Application &application, const Options &options)
{
    board::DriverLibraryBoard driver(options.driverFile.isEmpty()
                                         ? board::DriverLibraryBoard::defaultLibraryName()
                                         : options.driverFile);
    board::VirtualBoard virtualBoard(options.cardAddress);
    board::Board &board = options.virtualBoard ? static_cast<board::Board &>(virtualBoard) : driver;
    common::StdRandom random;
    auto window = std::make_unique<MainWindow>(board, random);
    window->setCardAddress(options.cardAddress);
    reportDriverFaults(driver, *window);
    QObject::connect(window.get(), &MainWindow::unloaded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(window.get(), &MainWindow::faulted, &application, &Application::stop);
    application.setQuitOnLastWindowClosed(false);

    // The virtual board's window lives and ends with the main window.
    std::unique_ptr<boardwindow::BoardWindow> boardWindow;
    if (options.virtualBoard) {
        boardWindow = std::make_unique<boardwindow::BoardWindow>(virtualBoard);
        attachBoardWindow(*window, *boardWindow);
    }
    // The windows hold the contents from here on, and end before the boards they show.
    const auto windows = showPanel(std::move(window), std::move(boardWindow));
    return application.exec();
}

} // namespace

int runPanel(int &argc, char **argv, const Options &options)
{
    Application application(argc, argv);
    const int status = runWindows(application, options);
    // A fault is shown only now, from no handler and with no timer left to tick.
    if (!application.faultMessage().isEmpty())
        return application.showFault();
    return status;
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
