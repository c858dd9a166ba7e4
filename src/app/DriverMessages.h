#pragma once

#include "board/Board.h"
#include "board/DriverFault.h"

#include <QString>

namespace board {
class DriverLibraryBoard;
}

namespace app {

class ControlPanel;

// The German message for a fault of the driver library: what happened, why (with the
// system's own words where it gave any), what to do, and what the panel does meanwhile,
// connecting at cardAddress.
QString driverFaultMessage(const board::DriverFault &fault,
                           std::int32_t cardAddress = board::DefaultCardAddress);

// Shows each fault of the driver in the window's message and on standard error, as the
// program's start-up wires them.
void reportDriverFaults(board::DriverLibraryBoard &driver, ControlPanel &window);

} // namespace app
