#pragma once

#include "board/Board.h"

#include <QObject>

namespace board {

// A board that lives in memory: it answers the panel's calls the way a real K8055 at its card
// address does, and its inputs are held by whoever stands in for the switches (the board
// window, a test). Every change of its state is signalled so that a view can follow it.
//
// Like a real board, it keeps its outputs when it is closed and takes no writes until it is
// opened again; a closed board reads all inputs as off.
class VirtualBoard : public QObject, public Board
{
    Q_OBJECT

public:
    static constexpr int OutputCount = 8;
    static constexpr int InputCount = 5;
    static constexpr std::int32_t OutputMask = (1 << OutputCount) - 1;
    static constexpr std::int32_t InputMask = (1 << InputCount) - 1;

    // cardAddress: where its jumpers would be set, the only address it answers at.
    explicit VirtualBoard(std::int32_t cardAddress = DefaultCardAddress, QObject *parent = nullptr);

    std::int32_t cardAddress() const { return cardAddress_; }

    std::int32_t OpenDevice(std::int32_t cardAddress) override;
    void CloseDevice() override;
    void ClearAllDigital() override;
    void WriteAllDigital(std::int32_t pattern) override;
    std::int32_t ReadAllDigital() override;

    bool isOpen() const { return open_; }
    // The eight outputs, output n in bit n-1.
    std::int32_t outputs() const { return outputs_; }
    // n: 1 to 8.
    bool isOutputOn(int n) const { return (outputs_ >> (n - 1) & 1) != 0; }

    // The inputs being held, input n in bit n-1, whether or not the board is open.
    std::int32_t heldInputs() const { return held_; }
    // Holds exactly these inputs (bits 0 to 4; other bits are ignored).
    void setHeldInputs(std::int32_t bits);

signals:
    void openChanged(bool open);
    // Emitted only when an output really changes, however often the panel writes.
    void outputsChanged(std::int32_t outputs);
    void heldInputsChanged(std::int32_t bits);

private:
    void setOutputs(std::int32_t outputs);

    const std::int32_t cardAddress_;
    bool open_ = false;
    std::int32_t outputs_ = 0;
    std::int32_t held_ = 0;
};

} // namespace board
