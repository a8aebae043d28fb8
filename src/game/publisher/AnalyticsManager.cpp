/*
 * Does its work once, at start: it removes itself when analytics is off, otherwise sees to it that
 * the scene has a client object with the expected name, then initialises the client. On the
 * iPhone, OnStart stops before that last step and leaves it to the consent callbacks.
 */
#include "game/publisher/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsClient.h"
#include "game/publisher/TessinSDKSettings.h"

namespace Karvel::TessinSDK::Internal::Analytics {

void AnalyticsManager::OnStart() {
    if (!TessinSDKSettings::Load().Analytics) {
        engine::Destroy(this);
        return;
    }
    // A client already in the scene is renamed and kept, so no second one is created beside it.
    if (auto* client = engine::FindObjectOfType<engine::AnalyticsClient>()) {
        client->gameObject().SetName(engine::AnalyticsClient::OBJECT_NAME);
    } else {
        auto* object = engine::GameObject::Create(engine::AnalyticsClient::OBJECT_NAME);
        object->AddComponent<engine::AnalyticsClient>();
        object->SetActive(true);
    }
    if (engine::Application::runtimePlatform() == engine::RuntimePlatform::IPhonePlayer) return;
    InitializeClient();
}

void AnalyticsManager::InitializeClient() {
    if (auto* client = engine::Analytics::current()) client->Initialize();
}

}  // namespace Karvel::TessinSDK::Internal::Analytics
