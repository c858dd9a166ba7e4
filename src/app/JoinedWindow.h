#pragma once

#include <QPointer>
#include <QWidget>

namespace boardwindow {
class BoardWindow;
}

namespace app {

class MainWindow;

// The panel's two windows as one top-level window, for window systems that place every
// top-level window themselves and ignore where a program asks (Wayland): there the board
// window could open over the main window's controls, and nothing the program does can move
// it. Here the main window keeps its fixed size and pixel layout at the left, and the board
// window its own content beside it, under its title.
//
// It closes as the main window does: its close box closes the main window (which runs no
// handler and ends the panel), and the main window's close, by " E N D E" or otherwise,
// closes this window too. Destroyed, it gives both windows back, hidden and without a
// parent, so that their owners destroy them as before.
class JoinedWindow : public QWidget
{
    Q_OBJECT

public:
    JoinedWindow(MainWindow &window, boardwindow::BoardWindow &boardWindow);
    ~JoinedWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<MainWindow> window_;
    QPointer<boardwindow::BoardWindow> boardWindow_;
};

} // namespace app
