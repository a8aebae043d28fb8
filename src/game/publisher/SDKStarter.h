#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneManager.h"

namespace Karvel::TessinSDK {

/// Opens the application: loads the game scene in the background while the
/// publisher intro plays for four seconds, then switches the publisher SDK
/// on and lets the game scene take over. A player who has played before
/// (the save holds a level) may tap the intro away.
class SDKStarter final : public engine::Component {
public:
    static constexpr int GAME_SCENE_INDEX = 1;
    static constexpr float INTRO_DURATION = 4;
    /// The save key whose presence marks a returning player: the level reached.
    static constexpr const char* PLAYED_BEFORE_KEY = "CurrentLevelNumber";

    engine::Ref<engine::GameObject> tessinSDK;  ///< the SDK object with its managers; inactive until the intro has played
    engine::Ref<engine::GameObject> intro;      ///< the intro, with its IntroAnimationController

    static void Describe(engine::Fields<SDKStarter>& f);

    void OnStart() override;

private:
    engine::Routine Starter();
    void InitializeTessinSDK();

    std::shared_ptr<engine::AsyncOperation> asyncOperation;
};

}  // namespace Karvel::TessinSDK
