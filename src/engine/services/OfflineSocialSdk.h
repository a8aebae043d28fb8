#pragma once

#include "engine/services/SocialSdk.h"

namespace engine {

/// The social SDK of a build whose platform has none: initialisation
/// succeeds at once, nothing ever covers the game (the hide callback is
/// never called), and an app activation is only written to the log
/// (ACTIVATION_LOG), since there is no platform to tell.
class OfflineSocialSdk final : public SocialSdk {
public:
    static constexpr const char* ACTIVATION_LOG = "Social SDK: app activated";

    bool IsInitialized() const override { return initialized_; }
    void Init(InitComplete onInitComplete, HideHandler onHide) override;
    void ActivateApp() override;

private:
    bool initialized_ = false;
};

}  // namespace engine
