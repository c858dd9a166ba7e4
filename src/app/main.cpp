#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/DriverLibraryBoard.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "common/Random.h"
#include "platform/Process.h"

#include <memory>

int main(int argc, char *argv[])
{
    platform::prepareProcess();
    app::describeProgram();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::Options options = app::parseCommandLine(arguments);
    app::Application application(argc, argv);

    board::DriverLibraryBoard driver(options.driverFile.isEmpty()
                                         ? board::DriverLibraryBoard::defaultLibraryName()
                                         : options.driverFile);
    board::VirtualBoard virtualBoard;
    board::Board &board = options.virtualBoard ? static_cast<board::Board &>(virtualBoard) : driver;
    common::StdRandom random;
    app::MainWindow window(board, random);
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     &app::MainWindow::reportDriverFault);
    QObject::connect(&window, &app::MainWindow::unloaded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    application.setQuitOnLastWindowClosed(false);

    // The virtual board's window lives and ends with the main window.
    std::unique_ptr<boardwindow::BoardWindow> boardWindow;
    if (options.virtualBoard) {
        boardWindow = std::make_unique<boardwindow::BoardWindow>(virtualBoard);
        app::attachBoardWindow(window, *boardWindow);
    }
    app::showPanel(window, boardWindow.get());
    return application.exec();
}
