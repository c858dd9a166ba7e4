#pragma once

#include <QWidget>
#include <memory>
#include <vector>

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

// Frames the main window's content and the board window's, where there is one, in windows
// and shows them; the windows take the contents and are returned: keep them while the panel
// runs. Apart, each has a window of its own: the main window centred with its frame, the
// board window beside it without taking the keyboard from it. Joined (where the window
// system places windows itself, which could put the board window over the main window's
// controls), one window holds both side by side, titled as the main window.
[[nodiscard]] std::vector<std::unique_ptr<QWidget>>
showPanel(std::unique_ptr<MainWindow> window, std::unique_ptr<boardwindow::BoardWindow> boardWindow,
          bool joined = !windowSystemPlacesWindows());

} // namespace app
