#include "engine/services/OfflineSocialSdk.h"

#include "engine/core/Debug.h"

namespace engine {

void OfflineSocialSdk::Init(InitComplete onInitComplete, HideHandler onHide) {
    initialized_ = true;
    onHide_ = std::move(onHide);
    if (onInitComplete) onInitComplete();
}

void OfflineSocialSdk::ActivateApp() {
    ++activations_;
    Debug::Log("Social SDK: app activated");
}

void OfflineSocialSdk::SetGameShown(bool shown) {
    if (onHide_) onHide_(shown);
}

}  // namespace engine
