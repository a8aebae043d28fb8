/*
 * Ties component classes to the text names under which the engine's registry knows them, in one
 * call that keeps no state of its own.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/CameraHolder.h"
#include "game/player/Child.h"
#include "game/player/CircleShadow.h"
#include "game/player/EndlessGround.h"
#include "game/player/EndlessGroundTrigger.h"
#include "game/player/HitPointsDisplay.h"
#include "game/player/LevelUpSlider.h"
#include "game/player/Player.h"
#include "game/player/PlayerCollisionDetection.h"
#include "game/player/PlayerLevelText.h"
#include "game/player/XP.h"

void RegisterPlayerComponents() {
    using engine::ComponentRegistry;
    // The string is the key that data refers to, so it must stay the same when a class is renamed.
    ComponentRegistry::Add<Player>("Player");
    ComponentRegistry::Add<PlayerCollisionDetection>("PlayerCollisionDetection");
    ComponentRegistry::Add<CameraHolder>("CameraHolder");
    ComponentRegistry::Add<Child>("Child");
    ComponentRegistry::Add<CircleShadow>("CircleShadow");
    ComponentRegistry::Add<EndlessGround>("EndlessGround");
    ComponentRegistry::Add<EndlessGroundTrigger>("EndlessGroundTrigger");
    ComponentRegistry::Add<PlayerLevelText>("PlayerLevelText");
    ComponentRegistry::Add<LevelUpSlider>("LevelUpSlider");
    ComponentRegistry::Add<HitPointsDisplay>("HitPointsDisplay");
    // XP::OrbValue compares a template's "type" with this same string; if only one of them
    // changed, it would return 0 for the renamed orbs.
    ComponentRegistry::Add<XP>("XP");
}
