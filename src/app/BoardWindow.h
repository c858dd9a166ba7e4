#pragma once

#include "app/InputKeys.h"
#include "draw/Colour.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace board {
class VirtualBoard;
}

namespace draw {
class SurfaceWidget;
}

namespace app {

class MainWindow;

// The virtual board's own small window, "Virtuelle Karte": whether the card is open, its
// eight outputs as numbered lamps, and its five inputs as numbered buttons that hold their
// input while pressed. The keys of InputKeys hold the inputs too, whichever of the panel's
// windows is active.
//
// The lamps are drawn into a retained surface as the outputs change and reach the screen
// no faster than it refreshes, so a 1 kHz light run costs one small box per change.
//
// The two windows are one program: this window's close box, like the main window's, ends
// the panel with both (closeRequested asks the main window to close, and this one goes
// with it). It offers the close box on every window manager, so that all of them show the
// same; it has no other way to close.
class BoardWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr draw::Colour LampOff = 0x141450; // dark red
    static constexpr draw::Colour LampOn = 0x3030ff;  // bright red

    // Where the lamp of output n (1 to 8) lies on the lamp surface's canvas.
    static QRect lampBox(int n);

    struct Placement
    {
        QPoint main;
        QPoint board;
    };
    // Window positions that put the board window beside the main window, not over it: to
    // its right where there is room, else to its left; where neither side has room, the
    // two windows move together as far as needed.
    static Placement placeBeside(const QRect &mainFrame, const QSize &boardFrame,
                                 const QRect &available);

    explicit BoardWindow(board::VirtualBoard &board, QWidget *parent = nullptr);
    ~BoardWindow() override;

    // Makes this window end with the main window, and a close of this window close the
    // main one, which ends the panel.
    void attachTo(MainWindow &mainWindow);
    // Shows the window beside the main window without taking the keyboard from it.
    void showBeside(QWidget &mainWindow);
    // Moves this window, and the main one where the screen is too narrow, beside the main
    // window again.
    void placeBeside(QWidget &mainWindow);

    const draw::SurfaceWidget &lamps() const { return *lamps_; }
    QLabel &statusLabel() { return *status_; }
    QPushButton &inputButton(int n) { return *inputButtons_[static_cast<std::size_t>(n - 1)]; }
    InputKeys &keys() { return keys_; }

public slots:
    // The main window was closed: this one goes with it.
    void closeWithPanel();

signals:
    // The window system asked to close this window; the panel closes as a whole.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void drawLamps(std::int32_t outputs);
    void showOpen(bool open);
    void setButtonHeld(int n, bool held);
    void holdInputs();
    void showHeldInputs(std::int32_t bits);

    board::VirtualBoard &board_;
    InputKeys keys_;
    QLabel *status_ = nullptr;
    draw::SurfaceWidget *lamps_ = nullptr;
    std::array<QPushButton *, 5> inputButtons_{};
    std::int32_t buttonInputs_ = 0;
    std::int32_t drawnOutputs_ = 0;
    bool closing_ = false;
};

} // namespace app
