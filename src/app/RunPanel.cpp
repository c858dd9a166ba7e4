#include "app/RunPanel.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/DriverLibraryBoard.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "common/Random.h"

#include <memory>

namespace app {

int runPanel(int &argc, char **argv, const Options &options)
{
    Application application(argc, argv);

    board::DriverLibraryBoard driver(options.driverFile.isEmpty()
                                         ? board::DriverLibraryBoard::defaultLibraryName()
                                         : options.driverFile);
    board::VirtualBoard virtualBoard;
    board::Board &board = options.virtualBoard ? static_cast<board::Board &>(virtualBoard) : driver;
    common::StdRandom random;
    MainWindow window(board, random);
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     &MainWindow::reportDriverFault);
    QObject::connect(&window, &MainWindow::unloaded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    application.setQuitOnLastWindowClosed(false);

    // The virtual board's window lives and ends with the main window.
    std::unique_ptr<boardwindow::BoardWindow> boardWindow;
    if (options.virtualBoard) {
        boardWindow = std::make_unique<boardwindow::BoardWindow>(virtualBoard);
        attachBoardWindow(window, *boardWindow);
    }
    const auto shown = showPanel(window, boardWindow.get());
    return application.exec();
}

} // namespace app
