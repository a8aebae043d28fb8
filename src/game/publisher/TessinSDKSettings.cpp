/*
 * Binds the names used in the settings file to the struct's members and gives callers the loaded
 * settings or a default set.
 */
#include "game/publisher/TessinSDKSettings.h"

namespace Karvel::TessinSDK::Internal {

void TessinSDKSettings::Describe(engine::AssetFields<TessinSDKSettings>& f) {
    using S = TessinSDKSettings;
    f.Field("Analytics", &S::Analytics)
        .Field("analyticsIosGameKey", &S::analyticsIosGameKey)
        .Field("analyticsIosSecretKey", &S::analyticsIosSecretKey)
        .Field("analyticsAndroidGameKey", &S::analyticsAndroidGameKey)
        .Field("analyticsAndroidSecretKey", &S::analyticsAndroidSecretKey)
        .Field("SocialSdk", &S::SocialSdk)
        .Field("socialSdkAppId", &S::socialSdkAppId)
        .Field("socialSdkClientId", &S::socialSdkClientId)
        .Field("StudioLogo", &S::StudioLogo)
        .Field("studioLogoSprite", &S::studioLogoSprite);
}

const TessinSDKSettings& TessinSDKSettings::Load() {
    // Static, so the returned reference outlives the call. Its switches keep their default of
    // false, so callers need no null check of their own.
    static const TessinSDKSettings allOff;
    const auto* loaded = engine::LoadDataAsset<TessinSDKSettings>(SETTING_RESOURCES_PATH);
    return loaded ? *loaded : allOff;
}

}  // namespace Karvel::TessinSDK::Internal
