// Must not compile: the lights link no platform, so its headers are not found.
#include "platform/Arguments.h"
