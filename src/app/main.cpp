#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/PanelStyle.h"
#include "board/DriverLibraryBoard.h"
#include "common/Random.h"
#include "draw/Fonts.h"

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    // The kernel's default timer slack (50 µs) makes every 1 ms tick land late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    app::Application application(argc, argv);
    const app::Options options = app::parseCommandLine(application);

    application.setStyle(new app::PanelStyle);
    draw::installFontSubstitutes();

    board::DriverLibraryBoard driver(options.driverFile.isEmpty()
                                         ? board::DriverLibraryBoard::defaultLibraryName()
                                         : options.driverFile);
    common::StdRandom random;
    app::MainWindow window(driver, random);
    QObject::connect(&driver, &board::DriverLibraryBoard::failed, &window,
                     &app::MainWindow::reportDriverFault);
    QObject::connect(&window, &app::MainWindow::unloaded, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    application.setQuitOnLastWindowClosed(false);

    window.centreOnScreen();
    window.show();
    return application.exec();
}
