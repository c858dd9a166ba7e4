#include "app/PanelWindows.h"

#include "app/JoinedWindow.h"
#include "app/MainWindow.h"
#include "boardwindow/BoardWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace app {

void attachBoardWindow(MainWindow &window, boardwindow::BoardWindow &boardWindow)
{
    // Seen before any widget gets them, so the keys hold inputs in both windows.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(&boardWindow.keys());
    QObject::connect(&window, &MainWindow::unloaded, &boardWindow,
                     &boardwindow::BoardWindow::closeWithPanel);
    QObject::connect(&boardWindow, &boardwindow::BoardWindow::closeRequested, &window,
                     &QWidget::close);
    QObject::connect(&window, &MainWindow::recentred, &boardWindow,
                     [&boardWindow, &window] { boardWindow.placeBeside(window); });
}

bool windowSystemPlacesWindows()
{
    // Qt's Wayland plugins are all named so: "wayland", "wayland-egl", ...
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::unique_ptr<QWidget> showPanel(MainWindow &window, boardwindow::BoardWindow *boardWindow)
{
    if (boardWindow && !windowSystemPlacesWindows()) {
        auto joined = std::make_unique<JoinedWindow>(window, *boardWindow);
        joined->show();
        return joined;
    }
    window.centreOnScreen();
    window.show();
    if (boardWindow)
        boardWindow->showBeside(window);
    return nullptr;
}

} // namespace app
