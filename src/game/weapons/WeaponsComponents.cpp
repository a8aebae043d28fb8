/*
 * Ties each weapon class to the text name under which the engine's component registry holds it.
 * The guns and their projectiles are registered in pairs, beside the gun manager and the arsenal
 * range.
 */
#include "game/weapons/WeaponsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/ArsenalRange.h"
#include "game/weapons/BigBangGun.h"
#include "game/weapons/BigBangProjectile.h"
#include "game/weapons/BoomerangGun.h"
#include "game/weapons/BoomerangProjectile.h"
#include "game/weapons/FreezerGun.h"
#include "game/weapons/FreezerProjectile.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/LightningGun.h"
#include "game/weapons/LightningProjectile.h"
#include "game/weapons/ShotgunGun.h"
#include "game/weapons/ShotgunProjectile.h"
#include "game/weapons/StandardGun.h"
#include "game/weapons/StandardProjectile.h"

// Data that names one of these components depends on this having run first. The string is the key,
// separate from the class name: renaming a class leaves existing data valid, while changing a
// string breaks the data that uses it. A new weapon needs a line for its gun and another for its
// projectile.
void RegisterWeaponsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Add<GunManager>("GunManager");
    ComponentRegistry::Add<StandardGun>("StandardGun");
    ComponentRegistry::Add<StandardProjectile>("StandardProjectile");
    ComponentRegistry::Add<ArsenalRange>("ArsenalRange");
    ComponentRegistry::Add<ShotgunGun>("ShotgunGun");
    ComponentRegistry::Add<ShotgunProjectile>("ShotgunProjectile");
    ComponentRegistry::Add<BoomerangGun>("BoomerangGun");
    ComponentRegistry::Add<BoomerangProjectile>("BoomerangProjectile");
    ComponentRegistry::Add<LightningGun>("LightningGun");
    ComponentRegistry::Add<LightningProjectile>("LightningProjectile");
    ComponentRegistry::Add<BigBangGun>("BigBangGun");
    ComponentRegistry::Add<BigBangProjectile>("BigBangProjectile");
    ComponentRegistry::Add<FreezerGun>("FreezerGun");
    ComponentRegistry::Add<FreezerProjectile>("FreezerProjectile");
}
