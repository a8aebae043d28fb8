#include "game/publisher/SDKStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"

namespace Karvel::TessinSDK {

void SDKStarter::Describe(engine::Fields<SDKStarter>& f) {
    f.Field("tessinSDK", &SDKStarter::tessinSDK).Field("intro", &SDKStarter::intro);
}

void SDKStarter::OnStart() {
    if (intro) intro->SetActive(false);
    asyncOperation = engine::Engine::current().scenes().LoadSceneAsync(GAME_SCENE_INDEX);
    if (asyncOperation) asyncOperation->allowSceneActivation = false;
    StartRoutine(Starter());
}

engine::Routine SDKStarter::Starter() {
    // Switching the intro on is what starts its animation.
    if (intro) intro->SetActive(true);
    co_await engine::WaitSeconds(INTRO_DURATION);
    if (intro) intro->SetActive(false);
    InitializeTessinSDK();
}

void SDKStarter::InitializeTessinSDK() {
    if (tessinSDK) {
        tessinSDK->SetActive(true);
        engine::DontDestroyOnLoad(tessinSDK.get());
    }
    // The game scene replaces this one as soon as its loading is complete.
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace Karvel::TessinSDK
