/*
 * Binds the effect components to the text names the registry knows them by. It must run before
 * anything asks the registry for one of these names, and a renamed entry no longer answers to its
 * old name.
 */
#include "game/effects/EffectsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/Blast.h"
#include "game/effects/CameraFraming.h"
#include "game/effects/CameraShake.h"
#include "game/effects/HitEffects.h"
#include "game/effects/PlayerEffects.h"

void RegisterEffectsComponents() {
    engine::ComponentRegistry::Add<HitEffects>("HitEffects");
    engine::ComponentRegistry::Add<PlayerEffects>("PlayerEffects");
    engine::ComponentRegistry::Add<CameraShake>("CameraShake");
    engine::ComponentRegistry::Add<CameraFraming>("CameraFraming");
    engine::ComponentRegistry::Add<Blast>("Blast");
}
