#include "game/weapons/WeaponsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/GunManager.h"

void RegisterWeaponsComponents() { engine::ComponentRegistry::Add<GunManager>("GunManager"); }
