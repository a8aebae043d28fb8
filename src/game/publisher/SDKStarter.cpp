#include "game/publisher/SDKStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/save/SaveSystem.h"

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
    if (SaveSystem::GetInt(PLAYED_BEFORE_KEY) > 0) {
        // A returning player has seen the intro: a tap ends it.
        const double end = engine::Time::time() + INTRO_DURATION;
        do co_await engine::NextFrame();
        while (engine::Time::time() < end && !engine::Input::GetMouseButtonDown(0));
    } else {
        co_await engine::WaitSeconds(INTRO_DURATION);
    }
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
