/*
 * OnCreate removes the component when the SDK is off in the settings, and logs a warning when the
 * build has none. Otherwise it reports the activation at once or first starts Init, whose
 * completion comes back through OnInitComplete. The callbacks are static and so need no living
 * component.
 */
#include "game/publisher/SocialSdkManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/SocialSdk.h"
#include "game/publisher/TessinSDKSettings.h"

namespace Karvel::TessinSDK::Internal::Analytics {

void SocialSdkManager::OnCreate() {
    if (!TessinSDKSettings::Load().SocialSdk) {
        engine::Destroy(this);
        return;
    }
    auto* sdk = engine::SocialSdk::current();
    if (!sdk) {
        engine::Debug::LogWarning(INIT_FAILED_LOG + std::string(": this build has no social SDK"));
        return;
    }
    if (sdk->IsInitialized())
        sdk->ActivateApp();
    else
        sdk->Init(&SocialSdkManager::OnInitComplete, &SocialSdkManager::OnHide);
}

void SocialSdkManager::OnInitComplete() {
    auto* sdk = engine::SocialSdk::current();
    // The completion call carries no result, so the SDK is asked whether it really is initialised.
    if (sdk && sdk->IsInitialized())
        sdk->ActivateApp();
    else
        engine::Debug::LogWarning(INIT_FAILED_LOG);
}

void SocialSdkManager::OnHide(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Karvel::TessinSDK::Internal::Analytics
