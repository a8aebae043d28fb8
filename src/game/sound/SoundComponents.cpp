/*
 * Ties each sound component type to the string that data files use for it, so renaming a string
 * here breaks the data that still holds the old one.
 */
#include "game/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/sound/ClickSound.h"
#include "game/sound/GameSounds.h"
#include "game/sound/HitSound.h"
#include "game/sound/SoundSettings.h"

void RegisterSoundComponents() {
    engine::ComponentRegistry::Add<GameSounds>("GameSounds");
    engine::ComponentRegistry::Add<SoundSettings>("SoundSettings");
    engine::ComponentRegistry::Add<ClickSound>("ClickSound");
    engine::ComponentRegistry::Add<HitSound>("HitSound");
    engine::ComponentRegistry::Add<HitSounds>("HitSounds");
}
