/*
 * Builds the virtual board's window at fixed pixel positions and keeps it in step with the board.
 * Board signals drive the status text, the lamps and the look of the buttons. In the other
 * direction, mouse presses and held keys are merged in holdInputs into one bit mask for the board.
 * Input n and output n sit in bit n-1 throughout. The window closes only after closeWithPanel has
 * set closing_; until then a close attempt just emits closeRequested.
 */
#include "boardwindow/BoardWindow.h"

#include "board/VirtualBoard.h"
#include "draw/Fonts.h"
#include "widgets/FrameWatch.h"
#include "widgets/Placement.h"
#include "widgets/SurfaceWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace boardwindow {

namespace {

constexpr int Margin = 8;

// The lamp surface: a dark strip with eight lamps in a row, each numbered underneath.
constexpr int LampSize = 18;
constexpr int LampPitch = 24;
constexpr int LampInset = 6;
constexpr int NumberTop = LampInset + LampSize + 3;
// Seven pitches reach the left edge of the eighth lamp, one lamp width completes it: 12 + 168 + 18
// = 198 pixels, plus the surface's edge on both sides.
constexpr int SurfaceWidth =
    2 * LampInset + 7 * LampPitch + LampSize + 2 * widgets::SurfaceWidget::Edge;
constexpr int SurfaceHeight = NumberTop + 17 + 2 * widgets::SurfaceWidget::Edge;

constexpr draw::Colour Board = draw::grey(40);
constexpr draw::Colour Number = draw::grey(210);

constexpr int ButtonSize = 38;
// Leaves 3 pixels between buttons; five of them span 4 * 41 + 38 = 202 pixels.
constexpr int ButtonPitch = 41;

// Tooltip text for input n. The default branch serves input 5, so a number out of range would get
// that text too.
QString inputRole(int n)
{
    switch (n) {
    case 1:
        return QStringLiteral("linker Schläger hoch");
    case 2:
        return QStringLiteral("linker Schläger runter");
    case 3:
        return QStringLiteral("Aufschlag");
    case 4:
        return QStringLiteral("rechter Schläger hoch");
    default:
        return QStringLiteral("rechter Schläger runter");
    }
}

} // namespace

// In canvas coordinates, without the surface's edge: lamp 1 starts at x = 6, lamp 8 at 6 + 7 * 24
// = 174.
QRect BoardWindow::lampBox(int n)
{
    return {LampInset + (n - 1) * LampPitch, LampInset, LampSize, LampSize};
}

BoardWindow::BoardWindow(board::VirtualBoard &board, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      board_(board), lamps_(new widgets::SurfaceWidget(SurfaceWidth, SurfaceHeight, this))
{
    setObjectName(QStringLiteral("BoardWindow"));
    setWindowTitle(QStringLiteral("Virtuelle Karte"));
    setFont(draw::classicFont());
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Must come before the connections and the first showOpen and showHeldInputs: these use the
    // label and buttons without a null check.
    buildControls();

    connect(&board_, &board::VirtualBoard::openChanged, this, &BoardWindow::showOpen);
    connect(&board_, &board::VirtualBoard::outputsChanged, this, &BoardWindow::drawLamps);
    connect(&board_, &board::VirtualBoard::heldInputsChanged, this, &BoardWindow::showHeldInputs);
    connect(&keys_, &InputKeys::heldInputsChanged, this, &BoardWindow::holdInputs);

    // The signals tell only of later changes, so the state the board already has is fetched once
    // here.
    showOpen(board_.isOpen());
    showHeldInputs(board_.heldInputs());
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::buildControls()
{
    const int width = SurfaceWidth;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setGeometry(Margin, Margin, width, 17);

    auto *outputs = new QLabel(QStringLiteral("Ausgänge"), this);
    outputs->setGeometry(Margin, 30, width, 17);
    lamps_->setObjectName(QStringLiteral("lamps"));
    lamps_->move(Margin, 48);
    // For screen readers: each lamp a child with its output's name and state.
    lamps_->setAccessibleName(QStringLiteral("Ausgänge"));
    widgets::AccessibleDrawing &lampsRead = lamps_->accessibleDrawing();
    lampsRead.setRole(QAccessible::Grouping);

    draw::Canvas &canvas = lamps_->canvas();
    canvas.setBackColour(Board);
    canvas.setFontName(draw::classicFont().family());
    canvas.setFontSize(static_cast<float>(draw::classicFont().pointSizeF()));
    canvas.setForeColour(Number);
    for (int n = 1; n <= 8; ++n) {
        const QString number = QString::number(n);
        const QRect box = lampBox(n);
        // QRect::center() rounds down: lamp 1 covers 6 to 23 and gives 14, so 1 is added to reach
        // the middle, 15. Half the text width then centres the digit.
        canvas.setCurrentPosition(
            static_cast<float>(box.center().x() + 1) - canvas.textWidth(number) / 2, NumberTop);
        canvas.print(number);
        // The box is shifted by the edge because it is given relative to the widget, not the
        // canvas. Lamps are added in order, which makes output n index n-1 in drawLamps; all must
        // exist before the first call there.
        lampsRead.addLamp(
            QStringLiteral("Ausgang %1").arg(n),
            box.translated(widgets::SurfaceWidget::Edge, widgets::SurfaceWidget::Edge));
    }
    // Pretends that each lamp shows the opposite of its output, so the first drawLamps finds all
    // of them changed and paints them, the dark ones included.
    drawnOutputs_ = ~board_.outputs() & board::VirtualBoard::OutputMask;
    drawLamps(board_.outputs());

    // The 48 is the top of the lamp surface set above; the two must change together.
    const int inputsTop = 48 + SurfaceHeight + 8;
    auto *inputs = new QLabel(QStringLiteral("Eingänge"), this);
    inputs->setGeometry(Margin, inputsTop, width, 17);
    for (int n = 1; n <= 5; ++n) {
        auto *button =
            new QPushButton(QString::number(n) + QLatin1Char('\n') + InputKeys::keyNames(n), this);
        button->setObjectName(QStringLiteral("input%1").arg(n));
        button->setGeometry(Margin + (n - 1) * ButtonPitch, inputsTop + 18, ButtonSize, ButtonSize);
        // Nothing here takes the keyboard: Space and Enter stay with the main window.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("Eingang %1 (Taste %2): %3")
                               .arg(n)
                               .arg(InputKeys::keyNames(n), inputRole(n)));
        // n is captured by value, as the loop variable is gone when the button is pressed.
        connect(button, &QPushButton::pressed, this, [this, n] { setButtonHeld(n, true); });
        connect(button, &QPushButton::released, this, [this, n] { setButtonHeld(n, false); });
        inputButtons_[static_cast<std::size_t>(n - 1)] = button;
    }

    const int hintTop = inputsTop + 18 + ButtonSize + 6;
    // The serve is input 3 but stands last in the sentence, so its keys are passed after those of
    // inputs 4 and 5.
    auto *hint = new QLabel(
        QStringLiteral("Pong: %1 und %2 bewegen den linken Schläger, "
                       "%3 und %4 den rechten; %5 schlägt auf.")
            .arg(InputKeys::keyNames(1), InputKeys::keyNames(2), InputKeys::keyNames(4),
                 InputKeys::keyNames(5),
                 InputKeys::keyNames(3).replace(QStringLiteral(" / "), QStringLiteral(" oder "))),
        this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setGeometry(Margin, hintTop, width, 44);

    setFixedSize(Margin + width + Margin, hintTop + 44 + Margin);
}

// Example: with 0b0010 drawn and 0b0110 coming in, the XOR leaves 0b0100 and only lamp 3 is
// repainted. drawnOutputs_ has to match what is on the canvas, or a later change is missed.
void BoardWindow::drawLamps(std::int32_t outputs)
{
    // Only the lamps that changed: at 1 kHz that is about one box per write.
    const std::int32_t changed = outputs ^ drawnOutputs_;
    draw::Canvas &canvas = lamps_->canvas();
    for (int n = 1; n <= 8; ++n) {
        if ((changed >> (n - 1) & 1) == 0)
            continue;
        const bool on = (outputs >> (n - 1) & 1) != 0;
        lamps_->accessibleDrawing().setLampOn(n - 1, on);
        const QRect box = lampBox(n);
        // Left plus width, not right(), which in QRect is one pixel less: lamp 1 runs from 6 to
        // 24.
        canvas.fillBox(static_cast<float>(box.left()), static_cast<float>(box.top()),
                       static_cast<float>(box.left() + box.width()),
                       static_cast<float>(box.top() + box.height()), on ? LampOn : LampOff);
    }
    drawnOutputs_ = outputs;
}

void BoardWindow::showOpen(bool open)
{
    status_->setText(open ? QStringLiteral("Karte 0: geöffnet")
                          : QStringLiteral("Karte 0: geschlossen"));
}

// Mouse presses are kept apart from keys, so letting go of one does not release an input the other
// still holds.
void BoardWindow::setButtonHeld(int n, bool held)
{
    const std::int32_t bit = 1 << (n - 1);
    buttonInputs_ = held ? buttonInputs_ | bit : buttonInputs_ & ~bit;
    holdInputs();
}

void BoardWindow::holdInputs()
{
    board_.setHeldInputs(buttonInputs_ | keys_.heldInputs());
    // A button let go by the mouse still shows down while its key holds it.
    showHeldInputs(board_.heldInputs());
}

// Safe to call from holdInputs: setDown() emits neither pressed nor released, so showing a state
// never feeds back into setButtonHeld.
void BoardWindow::showHeldInputs(std::int32_t bits)
{
    for (int n = 1; n <= 5; ++n) {
        QPushButton *button = inputButtons_[static_cast<std::size_t>(n - 1)];
        const bool held = (bits >> (n - 1) & 1) != 0;
        if (button->isDown() != held)
            button->setDown(held);
    }
}

void BoardWindow::showBeside(QWidget &mainWindow)
{
    // A first placement from the size known so far; the framed signal repeats it. The lambda keeps
    // a reference to mainWindow, which must therefore outlive these signals.
    placeBeside(mainWindow);
    // Placed by its frame, which is known only once shown.
    connect(new widgets::FrameWatch(*this), &widgets::FrameWatch::framed, this,
            [this, &mainWindow] { placeBeside(mainWindow); });
    show();
}

void BoardWindow::placeBeside(QWidget &mainWindow)
{
    // Without a screen both windows stay where they are. Frame sizes are used because move()
    // places a top-level window by its frame.
    if (const QScreen *screen = mainWindow.screen()) {
        const auto placement = widgets::placement::besideMainWindow(
            mainWindow.frameGeometry(), frameGeometry().size(), screen->availableGeometry());
        mainWindow.move(placement.main);
        move(placement.board);
    }
}

void BoardWindow::closeWithPanel()
{
    // Set before close(), which runs closeEvent at once and would otherwise be refused.
    closing_ = true;
    close();
}

void BoardWindow::closeEvent(QCloseEvent *event)
{
    // The main window's close comes back here through closeWithPanel, inside this event.
    if (!closing_)
        emit closeRequested();
    // Read again after the signal: if the main window agreed, closing_ is now true and the close
    // goes through; if it refused, the event is ignored and this window stays open.
    event->setAccepted(closing_);
}

} // namespace boardwindow
