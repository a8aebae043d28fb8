/*
 * Looks up the running engine's SDK on every call, keeping no pointer.
 */
#include "engine/services/SocialSdk.h"

namespace engine {

SocialSdk* SocialSdk::current() { return Engine::exists() ? Engine::current().GetSystem<SocialSdk>() : nullptr; }

}  // namespace engine
