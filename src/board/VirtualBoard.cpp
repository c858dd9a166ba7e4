/*
 * Keeps a board's state in memory: writes pass an open check before setOutputs(), while inputs
 * arrive through setHeldInputs() even when closed. Each change is stored before its signal goes
 * out, so a slot reading the board back sees the new value.
 */
#include "board/VirtualBoard.h"

namespace board {

VirtualBoard::VirtualBoard(std::int32_t cardAddress, QObject *parent)
    : QObject(parent), cardAddress_(cardAddress)
{}

std::int32_t VirtualBoard::OpenDevice(std::int32_t cardAddress)
{
    // No board answers at any other address; this one stays as it was.
    if (cardAddress != cardAddress_)
        return -1;
    // Opening an open board succeeds again, without a second signal.
    if (!open_) {
        open_ = true;
        emit openChanged(true);
    }
    return cardAddress_;
}

void VirtualBoard::CloseDevice()
{
    if (open_) {
        open_ = false;
        emit openChanged(false);
    }
}

void VirtualBoard::ClearAllDigital()
{
    if (open_)
        setOutputs(0);
}

void VirtualBoard::WriteAllDigital(std::int32_t pattern)
{
    if (open_)
        setOutputs(pattern & OutputMask);
}

std::int32_t VirtualBoard::ReadAllDigital()
{
    return open_ ? held_ : 0;
}

void VirtualBoard::setHeldInputs(std::int32_t bits)
{
    // Masked before the comparison: with 1 held, 0x21 becomes 1 and signals nothing.
    bits &= InputMask;
    if (bits != held_) {
        held_ = bits;
        emit heldInputsChanged(held_);
    }
}

void VirtualBoard::setOutputs(std::int32_t outputs)
{
    if (outputs != outputs_) {
        outputs_ = outputs;
        emit outputsChanged(outputs_);
    }
}

} // namespace board
