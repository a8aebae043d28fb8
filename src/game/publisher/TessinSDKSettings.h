#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/ui/Sprite.h"

namespace Karvel::TessinSDK::Internal {

/// The publisher SDK's settings, a data file of the project. The keys and ids
/// configure the platform SDKs of a phone build; the desktop build reads none
/// of them, and the project's copy leaves them empty: no secret is committed.
struct TessinSDKSettings {
    static constexpr const char* SETTING_RESOURCES_PATH = "TessinSDK/Settings";

    bool Analytics = false;  ///< start the analytics client
    std::string analyticsIosGameKey;
    std::string analyticsIosSecretKey;
    std::string analyticsAndroidGameKey;
    std::string analyticsAndroidSecretKey;
    bool SocialSdk = false;  ///< start the social-platform SDK
    std::string socialSdkAppId;
    std::string socialSdkClientId;
    bool StudioLogo = false;  ///< show the studio logo in the intro
    engine::ui::Sprite studioLogoSprite;

    static void Describe(engine::AssetFields<TessinSDKSettings>& f);

    /// The settings from the resources. When they cannot be read (the log
    /// says why), everything stays off.
    static const TessinSDKSettings& Load();
};

}  // namespace Karvel::TessinSDK::Internal
