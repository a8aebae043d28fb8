/*
 * Fires a row of parallel shots whose number, rate and push depend on the gun's level. Shoot
 * creates each shot through the base class, shifts it sideways, then hands it its damage and, at
 * the top level, its knockback.
 */
#include "game/weapons/StandardGun.h"

#include "engine/core/GameObject.h"
#include "game/weapons/StandardProjectile.h"

namespace {

/// Shots per salvo at each gun level.
constexpr int SHOTS_PER_LEVEL[Shooter::MAX_LEVEL + 1] = {0, 1, 2, 3, 3, 5};

}  // namespace

StandardGun::~StandardGun() {
    if (instance == this) instance = nullptr;
}

void StandardGun::OnCreate() {
    instance = this;
    gunType = GunType::Standard;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    powerLevels = {0, 1, 2, 3, 6, 15};
}

void StandardGun::Shoot() {
    if (level < 1 || level > MAX_LEVEL) return;
    if (level >= 4) fireRate = FAST_FIRE_RATE;
    int shots = SHOTS_PER_LEVEL[level];
    for (int i = 0; i < shots; ++i) {
        // Centres the row on the gun: 2 shots sit at -0.5 and 0.5, 3 shots at -1, 0 and 1.
        float offset = static_cast<float>(i) - static_cast<float>(shots - 1) / 2;
        if (StandardProjectile* shot = ShootStandardProjectile(Damage(), {offset, 0, 0}))
            shot->SetHasKnockback(level == MAX_LEVEL);
    }
}

StandardProjectile* StandardGun::ShootStandardProjectile(float shotDamage, engine::Vector3 posOffset) {
    auto* shot = dynamic_cast<StandardProjectile*>(InstantiateProjectile());
    if (!shot) return nullptr;
    shot->transform().Translate(posOffset);
    shot->SetDamage(shotDamage);
    return shot;
}
