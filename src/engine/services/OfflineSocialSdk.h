#pragma once

#include "engine/services/SocialSdk.h"

namespace engine {

/// The social SDK of a build whose platform has none: initialisation
/// succeeds at once, and an app activation is only written to the log
/// ("Social SDK: app activated"), since there is no platform to tell.
class OfflineSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(InitComplete onInitComplete, HideHandler onHide) override;
    void ActivateApp() override;

    /// What the platform's overlay would do when it covers or uncovers the game.
    void SetGameShown(bool shown);
    int activations() const { return activations_; }

private:
    HideHandler onHide_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace engine
