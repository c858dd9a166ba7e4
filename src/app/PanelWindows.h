#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace boardwindow {
class BoardView;
}

namespace widgets {
class ContentWindow;
}

namespace app {

class ControlPanel;

// Whether the window system puts top-level windows where the program asks. Wayland's do
// not: the compositor places every window itself.
bool windowSystemPlacesWindows();

// The one owner of the panel's windows: it frames the control panel and the board view, where
// there is one, in windows, places and shows them, and closes them together. From the moment
// it holds the board view, shown or not, the view's input keys work in the control panel too,
// a message box of the panel excepted.
//
// Apart, each content has a window of its own: the control panel's centred with its frame,
// the board's beside it, shown without taking the keyboard from it. Joined (where the window
// system places windows itself, which could put the board's window over the controls), one
// window holds both side by side, titled as the control panel.
//
// A close of any window, by the window system or by " E N D E", first asks every content
// (each gets the close event it would get as a window of its own); asking changes nothing.
// Only when all accept does the panel end: the control panel stops its light run and its game,
// the windows close, all of them, and closed() tells it once none shows any more. A window
// hidden or minimised meanwhile stops nothing.
class PanelWindows : public QObject
{
    Q_OBJECT

public:
    using BoardViewMaker = std::function<std::unique_ptr<boardwindow::BoardView>()>;

    // The windows take the contents; they end with this.
    PanelWindows(std::unique_ptr<ControlPanel> panel,
                 std::unique_ptr<boardwindow::BoardView> boardView,
                 bool joined = !windowSystemPlacesWindows());
    // The same with a board view that makeBoardView makes (none where it is empty). Apart, it
    // is made only once the control panel's window is on its way to the screen: the view
    // measures its captions, which reads every installed font, and the panel need not wait
    // for that. Joined, it is made at once.
    PanelWindows(std::unique_ptr<ControlPanel> panel, const BoardViewMaker &makeBoardView,
                 bool joined = !windowSystemPlacesWindows());
    ~PanelWindows() override;

    // Places and shows the windows.
    void show();
    // Closes every window once every content accepts.
    void close();

    // The control panel's window first.
    std::vector<QWidget *> windows() const;

signals:
    // The windows were closed: the panel has ended.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The board view in a window of its own, beside the controls.
    void frameBoard(std::unique_ptr<boardwindow::BoardView> boardView);
    void showBoard();
    bool contentsAccept() const;
    // Every content accepted: the panel ends, and the windows but `closingItself` close.
    void end(const QWidget *closingItself = nullptr);
    void centreMain();
    void placeBoardBeside();

    ControlPanel *controls_ = nullptr;
    // The board view still to be made, apart, once the control panel's window shows.
    BoardViewMaker makeBoardView_;
    std::vector<std::unique_ptr<widgets::ContentWindow>> windows_;
    // Both contents in one window, which the compositor places.
    bool joined_ = false;
    bool closing_ = false;
    bool closedTold_ = false;
};

} // namespace app
