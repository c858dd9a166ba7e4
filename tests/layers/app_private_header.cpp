// Must not compile: a header the application library keeps to itself is not found by what
// links the library.
#include "app/PanelButton.h"
