#include "app/PanelWindows.h"

#include "app/MainWindow.h"
#include "boardwindow/BoardWindow.h"
#include "widgets/ContentWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace app {

void attachBoardWindow(MainWindow &window, boardwindow::BoardWindow &boardWindow)
{
    // Seen before any widget gets them, so the keys hold inputs in both windows.
    boardwindow::InputKeys &keys = boardWindow.keys();
    keys.serve(window);
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(&keys);
    QObject::connect(&window, &MainWindow::unloaded, &boardWindow,
                     &boardwindow::BoardWindow::closeWithPanel);
    QObject::connect(&boardWindow, &boardwindow::BoardWindow::closeRequested, &window,
                     [&window] { window.window()->close(); });
    QObject::connect(&window, &MainWindow::recentred, &boardWindow,
                     [&boardWindow, &window] { boardWindow.placeBeside(window); });
}

bool windowSystemPlacesWindows()
{
    // Qt's Wayland plugins are all named so: "wayland", "wayland-egl", ...
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::vector<std::unique_ptr<QWidget>>
showPanel(std::unique_ptr<MainWindow> window, std::unique_ptr<boardwindow::BoardWindow> boardWindow,
          bool joined)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    MainWindow &main = *window;
    if (boardWindow && joined) {
        windows.push_back(std::make_unique<widgets::ContentWindow>(
            QList<QWidget *>{window.release(), boardWindow.release()}, MainWindow::WindowFlags));
        windows.back()->show();
        return windows;
    }
    windows.push_back(std::make_unique<widgets::ContentWindow>(QList<QWidget *>{window.release()},
                                                               MainWindow::WindowFlags));
    main.centreOnScreen();
    windows.back()->show();
    if (boardWindow) {
        boardwindow::BoardWindow &board = *boardWindow;
        windows.push_back(std::make_unique<widgets::ContentWindow>(
            QList<QWidget *>{boardWindow.release()}, boardwindow::BoardWindow::WindowFlags));
        board.showBeside(main);
    }
    return windows;
}

} // namespace app
