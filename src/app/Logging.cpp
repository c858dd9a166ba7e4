#include "app/Logging.h"

#include "app/Identity.h"

namespace app {

Q_LOGGING_CATEGORY(lcPanel, identity::Name)

} // namespace app
