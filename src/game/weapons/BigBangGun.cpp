/*
 * Tracks a target each frame and fires shells whose strength comes from a table indexed by level.
 * TrackTarget runs before the base class's frame, so a shot fired there uses this frame's target.
 * Shoot creates the projectile through ShootBigBangProjectile, then fills in its radii and push
 * force, which the projectile reads when it explodes.
 */
#include "game/weapons/BigBangGun.h"

#include <array>

#include "game/weapons/BigBangProjectile.h"

using engine::Vector3;

namespace {

/// One shell of a gun level.
struct Shell {
    float damageFactor;  ///< times the gun's damage
    float rangeFactor;   ///< times both explosion radii
};

// Row 0 is level 1. Level 4, for example, doubles the damage and takes the radii from 3 and 6 to
// 4.8 and 9.6.
constexpr std::array<Shell, Shooter::MAX_LEVEL> SHELLS = {{{1, 1}, {2, 1}, {2, 1.25f}, {2, 1.6f}, {3, 2}}};

}  // namespace

BigBangGun::~BigBangGun() {
    if (instance == this) instance = nullptr;
}

void BigBangGun::OnCreate() {
    instance = this;
    gunType = GunType::BigBang;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    powerLevels = {0, 1, 2, 3, 5, 16};
}

void BigBangGun::OnFrame() {
    if (level >= 1) TrackTarget();
    Shooter::OnFrame();
}

void BigBangGun::TrackTarget() {
    Vector3 gun = transform().position();
    Vector3 center = gun + Vector3{0, 0, BOXCAST_ORIGIN_Z_OFFSET};
    // The box is given by half sizes, so the band runs from 17.5 to 32.5 ahead of the gun and 25
    // to either side.
    const auto& enemies = search.InBox(center, {BOXCAST_WIDTH / 2, BOXCAST_HALF_THICKNESS, BOXCAST_HEIGHT / 2});
    if (Enemy* nearest = EnemySearch::Nearest(enemies, gun)) {
        closestEnemyInRangePos = nearest->transform().position();
        closestEnemyInRangeRelPosZ = closestEnemyInRangePos.z - gun.z;
    }
    // An enemy found at z 120 by a gun at z 100 is stored as 20 ahead. If the band is empty once
    // the gun reaches z 130, the target lies at z 150, with the enemy's last x and y.
    targetPosition = {closestEnemyInRangePos.x, closestEnemyInRangePos.y, closestEnemyInRangeRelPosZ + gun.z};
}

void BigBangGun::Shoot() {
    // Keeps the table index below within 0 to MAX_LEVEL - 1.
    if (level < 1 || level > MAX_LEVEL) return;
    const Shell& shell = SHELLS[level - 1];
    BigBangProjectile* projectile = ShootBigBangProjectile(shell.damageFactor * Damage(), targetPosition);
    if (level == MAX_LEVEL) fireRate = IMPROVED_FIRE_RATE;
    if (!projectile) return;
    projectile->damageRange = EXPLOSION_RANGE * shell.rangeFactor;
    projectile->knockbackRange = KNOCKBACK_RANGE * shell.rangeFactor;
    projectile->knockbackForce = KNOCKBACK_FORCE;
}

BigBangProjectile* BigBangGun::ShootBigBangProjectile(float damage, Vector3 target) {
    auto* projectile = InstantiateProjectileOf<BigBangProjectile>();
    if (!projectile) return nullptr;
    // The position must be set before the target, because SetTargetPosition measures the way from
    // where the shell is.
    projectile->transform().SetPosition(transform().position());
    projectile->SetDamage(damage);
    projectile->SetTargetPosition(target);
    return projectile;
}
