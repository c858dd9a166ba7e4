#include "app/PanelWindows.h"

#include "app/ControlPanel.h"
#include "boardwindow/BoardView.h"
#include "widgets/ContentWindow.h"
#include "widgets/FrameWatch.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace app {

namespace {

// The control panel's window: a fixed size, on Windows also a frame that offers no resizing,
// and so no maximising.
constexpr Qt::WindowFlags PanelFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// The board's window offers the close box on every window manager, so that all of them show
// the same; it closes the panel as the control panel's does. Its size is fixed by its layout,
// not by the frame: it follows the view's font and the screen's scale, and Qt keeps a window
// with MSWindowsFixedSizeDialogHint from changing size when it moves to a screen of another
// scale.
constexpr Qt::WindowFlags BoardFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint;

} // namespace

bool windowSystemPlacesWindows()
{
    // Qt's Wayland plugins are all named so: "wayland", "wayland-egl", ...
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

PanelWindows::PanelWindows(std::unique_ptr<ControlPanel> panel,
                           std::unique_ptr<boardwindow::BoardView> boardView, bool joined)
    : controls_(panel.get())
{
    joined_ = boardView && joined;
    if (joined_) {
        // The board view's keys hold inputs whichever content has the keyboard.
        boardView->keys().serve(*panel);
        windows_.push_back(std::make_unique<widgets::ContentWindow>(
            QList<QWidget *>{panel.release(), boardView.release()}, PanelFlags));
    } else {
        windows_.push_back(std::make_unique<widgets::ContentWindow>(
            QList<QWidget *>{panel.release()}, PanelFlags));
    }
    windows_.front()->installEventFilter(this);
    connect(controls_, &ControlPanel::endRequested, this, &PanelWindows::close);
    if (boardView)
        frameBoard(std::move(boardView));
}

PanelWindows::PanelWindows(std::unique_ptr<ControlPanel> panel, const BoardViewMaker &makeBoardView,
                           bool joined)
    : PanelWindows(std::move(panel), makeBoardView && joined ? makeBoardView() : nullptr, joined)
{
    if (makeBoardView && !joined_)
        makeBoardView_ = makeBoardView;
}

void PanelWindows::frameBoard(std::unique_ptr<boardwindow::BoardView> boardView)
{
    boardView->keys().serve(*controls_);
    windows_.push_back(std::make_unique<widgets::ContentWindow>(
        QList<QWidget *>{boardView.release()}, BoardFlags));
    // Beside the controls, which keep the keyboard.
    windows_.back()->setAttribute(Qt::WA_ShowWithoutActivating);
    windows_.back()->installEventFilter(this);
}

PanelWindows::~PanelWindows() = default;

std::vector<QWidget *> PanelWindows::windows() const
{
    std::vector<QWidget *> shown;
    for (const auto &window : windows_)
        shown.push_back(window.get());
    return shown;
}

void PanelWindows::show()
{
    if (joined_) {
        // The compositor places it.
        windows_.front()->show();
        return;
    }
    // Placed by their frames, which most window systems tell only once a window is mapped:
    // placed now with the frames known, and again when the real ones turn up. The watches
    // are the windows' own, so they end with them.
    centreMain();
    connect(new widgets::FrameWatch(*windows_.front()), &widgets::FrameWatch::framed, this, [this] {
        centreMain();
        placeBoardBeside();
    });
    windows_.front()->show();
    if (makeBoardView_) {
        // At the event loop's first turn, which sends the control panel's window on its way.
        QTimer::singleShot(0, this, [this] {
            if (closing_)
                return;
            frameBoard(std::exchange(makeBoardView_, nullptr)());
            showBoard();
        });
    } else if (windows_.size() > 1) {
        showBoard();
    }
}

void PanelWindows::showBoard()
{
    placeBoardBeside();
    connect(new widgets::FrameWatch(*windows_.back()), &widgets::FrameWatch::framed, this,
            &PanelWindows::placeBoardBeside);
    windows_.back()->show();
}

void PanelWindows::centreMain()
{
    // move() places the frame's top-left, once there is a frame.
    QWidget &main = *windows_.front();
    if (const QScreen *screen = main.screen())
        main.move(widgets::placement::centredFramePosition(
            main.size(), widgets::FrameWatch::frameOf(main), screen->availableGeometry()));
}

void PanelWindows::placeBoardBeside()
{
    if (windows_.size() < 2)
        return;
    QWidget &main = *windows_.front();
    QWidget &board = *windows_.back();
    if (const QScreen *screen = main.screen()) {
        const auto placement = widgets::placement::besideMainWindow(
            main.frameGeometry(), board.frameGeometry().size(), screen->availableGeometry());
        main.move(placement.main);
        board.move(placement.board);
    }
}

bool PanelWindows::contentsAccept() const
{
    for (const auto &window : windows_) {
        for (QWidget *content : window->contents()) {
            QCloseEvent question;
            QCoreApplication::sendEvent(content, &question);
            if (!question.isAccepted())
                return false;
        }
    }
    return true;
}

void PanelWindows::close()
{
    if (closing_ || !contentsAccept())
        return;
    end();
}

void PanelWindows::end(const QWidget *closingItself)
{
    closing_ = true;
    controls_->stop();
    for (const auto &window : windows_)
        if (window.get() != closingItself)
            window->close();
}

bool PanelWindows::eventFilter(QObject *watched, QEvent *event)
{
    // closed() once the panel has ended and the last of its windows has left the screen: a
    // window whose close something else refused still shows, and while it does nothing is told.
    if (event->type() == QEvent::Hide && closing_ && !closedTold_ &&
        std::none_of(windows_.begin(), windows_.end(),
                     [](const auto &window) { return window->isVisible(); })) {
        closedTold_ = true;
        emit closed();
        return false;
    }
    // The windows' own closes, once every content has accepted, pass on.
    if (event->type() != QEvent::Close || closing_)
        return false;
    if (!contentsAccept()) {
        event->ignore();
        return true;
    }
    // This window closes as the window system asked; the others with it.
    end(static_cast<QWidget *>(watched));
    return false;
}

} // namespace app
