#pragma once

#include <QLoggingCategory>

namespace app {

// The program's own messages on standard error. The category is named as the program, so
// Qt's message pattern puts "k8055panel: " before each.
Q_DECLARE_LOGGING_CATEGORY(lcPanel)

} // namespace app
