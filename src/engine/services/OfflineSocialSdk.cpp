/*
 * Init finishes within the call, setting the flag before the callback so that the callback already
 * sees IsInitialized() return true.
 */
#include "engine/services/OfflineSocialSdk.h"

#include "engine/core/Debug.h"

namespace engine {

void OfflineSocialSdk::Init(InitComplete onInitComplete, HideHandler) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void OfflineSocialSdk::ActivateApp() { Debug::Log(ACTIVATION_LOG); }

}  // namespace engine
