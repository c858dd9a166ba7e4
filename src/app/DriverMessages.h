#pragma once

#include "board/Board.h"
#include "board/DriverFault.h"

#include <QString>

namespace board {
class DriverLibraryBoard;
}

namespace app {

class ControlPanel;

// The message for a fault of the driver library, in the language the program speaks: what
// happened (its first paragraph), why (with the system's own words where it gave any), what
// to do, and what the panel does meanwhile, connecting at cardAddress. Paragraphs stand apart
// by a blank line; a line that starts with two blanks holds one thing to copy whole: a path,
// a folder, an option.
QString driverFaultMessage(const board::DriverFault &fault,
                           std::int32_t cardAddress = board::DefaultCardAddress);

// A message's first paragraph, a message box's headline.
QString messageHeadline(const QString &message);

// The rest of the message as a message box's rich text: its paragraphs and lines, each line
// that holds a path, a folder or an option whole on a line of its own.
QString messageDetailsAsRichText(const QString &message);

// Shows each fault of the driver in the window's message and on standard error, as the
// program's start-up wires them.
void reportDriverFaults(board::DriverLibraryBoard &driver, ControlPanel &window);

} // namespace app
