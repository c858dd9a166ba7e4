#pragma once

#include <QWidget>
#include <memory>

namespace boardwindow {
class BoardWindow;
}

namespace app {

class MainWindow;

// How the panel's two windows work as one program, wired in this one place for the program's
// start-up, the tests and the tools alike: the virtual board's input keys work whichever
// window is active, a close of either window ends the panel with both, and the board window
// stays beside the main window when that is centred again.
void attachBoardWindow(MainWindow &window, boardwindow::BoardWindow &boardWindow);

// Whether the window system puts top-level windows where the program asks. Wayland's do
// not: the compositor places every window itself.
bool windowSystemPlacesWindows();

// Centres the main window with its frame and shows it, and the board window, where there is
// one, beside it without taking the keyboard from it. Where the window system places windows
// itself, the two are shown side by side in one window (JoinedWindow) instead, which is
// returned: keep it while the windows live. Elsewhere nothing is returned.
[[nodiscard]] std::unique_ptr<QWidget> showPanel(MainWindow &window,
                                                 boardwindow::BoardWindow *boardWindow);

} // namespace app
