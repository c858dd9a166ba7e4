#pragma once

#include "boardwindow/InputKeys.h"
#include "boardwindow/Lamps.h"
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

namespace boardwindow {

// The virtual board's own small window, "Virtuelle Karte": whether the card is connected, its
// eight outputs as numbered lamps, and its five inputs as numbered buttons that hold their
// input while pressed. The keys of InputKeys hold the inputs too, whichever of the panel's
// windows is active (the start-up wiring puts them in front of both).
//
// The lamps are widgets in a row (LampRow), drawn as the outputs change and brought to the
// screen no faster than it refreshes, so a 1 kHz light run costs one small box per change.
//
// This is the window's content: a window frames it (widgets::ContentWindow with WindowFlags),
// alone or beside the main window's content; shown by itself, it is a window of its own.
//
// The two windows are one program: this window's close box, like the main window's, ends
// the panel with both (closeRequested asks the main window to close, and closeWithPanel
// follows it; the start-up wiring connects the two). Its window offers the close box on
// every window manager, so that all of them show the same; it has no other way to close.
class BoardWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr Qt::WindowFlags WindowFlags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

    static constexpr draw::Colour LampOff = draw::rgb(0x50, 0x14, 0x14); // dark red
    static constexpr draw::Colour LampOn = draw::rgb(0xff, 0x30, 0x30);  // bright red

    // Where the lamp of output n (1 to 8) lies on the lamp row.
    static QRect lampBox(int n);

    explicit BoardWindow(board::VirtualBoard &board, QWidget *parent = nullptr);
    ~BoardWindow() override;

    // Shows its window beside the main window's without taking the keyboard from it.
    void showBeside(QWidget &mainWindow);
    // Moves its window, and the main one where the screen is too narrow, beside the main
    // window again.
    void placeBeside(QWidget &mainWindow);

    const LampRow &lamps() const { return *lamps_; }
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
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    // Sizes the parts that the layout cannot size from their own hints alone.
    void fitToFont();
    void showOpen(bool open);
    void setButtonHeld(int n, bool held);
    void holdInputs();
    void showHeldInputs(std::int32_t bits);

    board::VirtualBoard &board_;
    InputKeys keys_;
    QLabel *status_ = nullptr;
    LampRow *lamps_ = nullptr;
    std::array<QPushButton *, 5> inputButtons_{};
    std::int32_t buttonInputs_ = 0;
    bool closing_ = false;
};

} // namespace boardwindow
