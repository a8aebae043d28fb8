#pragma once

#include "engine/core/Component.h"

namespace Karvel::TessinSDK::Internal::Analytics {

/// Starts the social-platform SDK when the settings ask for it and reports
/// the app's activation to it; while the platform covers the game, game time
/// stands still.
class SocialSdkManager final : public engine::Component {
public:
    static constexpr const char* INIT_FAILED_LOG = "Failed to initialize the social-platform SDK";

    void OnCreate() override;

private:
    static void OnInitComplete();
    static void OnHide(bool isGameShown);
};

}  // namespace Karvel::TessinSDK::Internal::Analytics
