/*
 * Forwards each clock call to the current Runtime and keeps no state here, so every value follows
 * whichever run is current, and setTimeScale changes that run's scale for all its readers.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::current().unscaledDeltaTime(); }
double Time::time() { return Runtime::current().time(); }
double Time::realtimeSinceStartup() { return Runtime::current().realTime(); }
float Time::timeScale() { return Runtime::current().timeScale(); }
void Time::setTimeScale(float scale) { Runtime::current().setTimeScale(scale); }
float Time::fixedDeltaTime() { return Runtime::current().fixedDeltaTime(); }
std::uint64_t Time::frameCount() { return Runtime::current().frameCount(); }

}  // namespace engine
