/*
 * Passes on both frame times; each tween's unscaled flag picks one.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"

namespace engine {

void TweenSystem::Animate() { manager_.Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace engine
