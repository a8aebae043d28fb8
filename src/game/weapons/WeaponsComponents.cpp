#include "game/weapons/WeaponsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/StandardGun.h"
#include "game/weapons/StandardProjectile.h"

void RegisterWeaponsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Add<GunManager>("GunManager");
    ComponentRegistry::Add<StandardGun>("StandardGun");
    ComponentRegistry::Add<StandardProjectile>("StandardProjectile");
}
