#pragma once

#include "boardwindow/InputKeys.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace board {
class VirtualBoard;
}

namespace boardwindow {

class LampRow;

// The virtual board as the user sees it, "Virtuelle Karte": whether the card is connected,
// its eight outputs as numbered lamps, and its five inputs as numbered buttons that hold
// their input while pressed. The keys of InputKeys hold the inputs too: the view puts them in
// front of the whole application, for itself and for any widget they are to serve as well
// (the windows' owner has them serve the control panel).
//
// The lamps are widgets in a row (LampRow), brought to the screen no faster than it
// refreshes, so a 1 kHz light run costs one small box per change.
//
// It is a content, not a window: it keeps its controls, names and size, and whoever shows it
// frames it in a window, alone or beside the main content, and closes it. Shown by itself,
// as tests do, it is a window of its own.
class BoardView : public QWidget
{
    Q_OBJECT

public:
    explicit BoardView(board::VirtualBoard &board, QWidget *parent = nullptr);
    ~BoardView() override;

    // The keys that hold the inputs, in front of every window.
    InputKeys &keys() { return keys_; }

protected:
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
};

} // namespace boardwindow
