#include "lights/LightRun.h"

namespace lights {

void LightRun::toggle()
{
    // Filled in with the light run.
}

void LightRun::tick() {}

} // namespace lights
