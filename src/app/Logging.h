#pragma once

#include <QLoggingCategory>

namespace app {

// The program's own messages on standard error. The category is named as the program, so
// Qt's message pattern puts "k8055panel: " before each.
Q_DECLARE_LOGGING_CATEGORY(lcPanel)

// Writes the program's own messages to standard error in UTF-8, as the command line writes
// its texts, whatever the system's code page (Qt would write them in the ANSI code page on
// Windows, which loses what it cannot hold); every other message goes where Qt sends it.
void installMessageHandler();

} // namespace app
