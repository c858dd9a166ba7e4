#include "app/JoinedWindow.h"

#include "app/MainWindow.h"
#include "boardwindow/BoardWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

namespace {
// Round the board window's title, as inside the board window.
constexpr int Margin = 8;
} // namespace

JoinedWindow::JoinedWindow(MainWindow &window, boardwindow::BoardWindow &boardWindow)
    : QWidget(nullptr, window.windowFlags()), window_(&window), boardWindow_(&boardWindow)
{
    setObjectName(QStringLiteral("JoinedWindow"));
    setWindowTitle(window.windowTitle());
    setFont(window.font());

    // A screen reader names each part as its window was named; the board window's title
    // stays readable above its part, which a line sets off from the main window's.
    window.setAccessibleName(window.windowTitle());
    boardWindow.setAccessibleName(boardWindow.windowTitle());
    auto *title = new QLabel(boardWindow.windowTitle());
    title->setObjectName(QStringLiteral("boardTitle"));
    title->setContentsMargins(Margin, Margin, Margin, 0);
    auto *line = new QFrame;
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);

    // Both keep their own sizes and content; the window takes the size they need, and no
    // other. The main window's part reaches the window's edges, as it does alone.
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&window, 0, Qt::AlignTop);
    layout->addWidget(line);
    auto *board = new QVBoxLayout;
    board->setSpacing(0);
    board->addWidget(title);
    board->addWidget(&boardWindow);
    board->addStretch();
    layout->addLayout(board);

    connect(&window, &MainWindow::unloaded, this, &QWidget::close);
}

JoinedWindow::~JoinedWindow()
{
    if (boardWindow_)
        boardWindow_->setParent(nullptr);
    if (window_)
        window_->setParent(nullptr);
}

void JoinedWindow::closeEvent(QCloseEvent *event)
{
    // The window system's close: as the main window's close box. Coming from the main
    // window's own close, this call returns at once.
    if (window_ && !window_->isHidden())
        window_->close();
    event->accept();
}

} // namespace app
