#include "app/PanelWindows.h"

#include "app/MainWindow.h"
#include "boardwindow/BoardWindow.h"

#include <QCoreApplication>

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

void showPanel(MainWindow &window, boardwindow::BoardWindow *boardWindow)
{
    window.centreOnScreen();
    window.show();
    if (boardWindow)
        boardWindow->showBeside(window);
}

} // namespace app
