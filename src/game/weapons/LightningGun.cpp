/*
 * Each salvo takes its level's row from a table, which sets both the rate of the salvos after it
 * and the damage of this one. The bolt is made, given its target and damage, and told to strike
 * within the same call.
 */
#include "game/weapons/LightningGun.h"

#include <array>

#include "engine/core/Random.h"
#include "game/weapons/LightningProjectile.h"

namespace {

/// One strike of a gun level.
struct Strike {
    float fireRate;
    float damageFactor;  ///< times the gun's damage
    float areaRadius;    ///< 0: no area damage
};

constexpr float AREA_DAMAGE_FACTOR = 0.5f;  ///< of the strike's damage, to each other enemy near it
constexpr std::array<Strike, Shooter::MAX_LEVEL> STRIKES = {{
    {LightningGun::DEFAULT_FIRE_RATE, 1, 0},
    {1, 1, 0},
    {1.5f, 1, 0},
    {1.5f, 1, LightningGun::AREA_DAMAGE_RADIUS},
    {1.5f, 2, 3},
}};

}  // namespace

LightningGun::~LightningGun() {
    if (instance == this) instance = nullptr;
}

void LightningGun::OnCreate() {
    instance = this;
    gunType = GunType::Lightning;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    powerLevels = {0, 1, 2, 3, 6, 15};
}

Enemy* LightningGun::ChooseEnemy() {
    engine::Vector3 center = transform().position() + engine::Vector3{0, 0, BOXCAST_ORIGIN_Z_OFFSET};
    const auto& enemies =
        search.InBox(center, {BOXCAST_WIDTH / 2, BOXCAST_HALF_THICKNESS, BOXCAST_HEIGHT / 2});
    if (enemies.empty()) return nullptr;
    return enemies[engine::Random::Range(0, static_cast<int>(enemies.size()))];
}

void LightningGun::Shoot() {
    // This draw only decides whether to strike; the bolt draws its own target.
    if (!ChooseEnemy() || level < 1 || level > MAX_LEVEL) return;
    // Levels count from 1 and rows from 0, so level 4 reads row 3, the first with an area.
    const Strike& strike = STRIKES[level - 1];
    // The base class's timer reads this rate for the next period; until a gun first strikes, the
    // default holds.
    fireRate = strike.fireRate;
    float strikeDamage = strike.damageFactor * Damage();
    LightningProjectile* bolt = ShootLightningProjectile(strikeDamage);
    if (!bolt) return;
    if (strike.areaRadius > 0) {
        // At level 5 with damage 4 and no player bonus, the target takes 2 * 4 = 8 and the others
        // 0.5 * 8 = 4.
        bolt->areaDamage = AREA_DAMAGE_FACTOR * strikeDamage;
        bolt->areaDamageRadius = strike.areaRadius;
    }
    // Must come last, since the strike reads the target, damage and area set above.
    bolt->Struck();
}

LightningProjectile* LightningGun::ShootLightningProjectile(float damage) {
    auto* bolt = InstantiateProjectileOf<LightningProjectile>();
    if (!bolt) return nullptr;
    bolt->targetEnemy = ChooseEnemy();
    bolt->SetDamage(damage);
    return bolt;
}
