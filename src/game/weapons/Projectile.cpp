/*
 * Trigger callbacks look up the touched enemy and pass it to the kind's own hit rule, either on
 * entry or during overlap as HitsWhileOverlapping tells. Damage dealt through the base is added to
 * the gun's tally, and removal runs as a routine that waits before it switches anything off.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraHolder.h"
#include "game/weapons/Shooter.h"

namespace {

constexpr const char* PROJECTILE_DESTROY_WALL = "ProjectileDestroyWall";

/// The enemy whose collider a projectile touched: the collider sits on a
/// direct child of the enemy's object.
Enemy* EnemyOf(const engine::Collider& other) {
    engine::Transform* parent = other.transform().parent();
    return parent ? parent->gameObject().GetComponent<Enemy>() : nullptr;
}

}  // namespace

void Projectile::SetDamage(float value) {
    if (value < 0) {
        engine::Debug::LogError("Damage cannot be less than zero!");
        return;
    }
    damage = value;
}

void Projectile::OnCreate() {
    transform().SetLocalScale(transform().localScale() * CameraHolder::ScreenScaleMultiplier());
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (gun && !HitsWhileOverlapping())
        if (Enemy* enemy = EnemyOf(other)) Hit(*enemy);
    // Stands outside the gun check, so a shot whose gun is gone, or one that hits by overlap,
    // still ends at the wall.
    if (other.gameObject().name() == PROJECTILE_DESTROY_WALL) DestroyProjectile();
}

void Projectile::OnTriggerStay(engine::Collider& other) {
    if (!gun || !HitsWhileOverlapping()) return;
    if (Enemy* enemy = EnemyOf(other)) Hit(*enemy);
}

bool Projectile::TakeFirstHit() {
    // The collider stays on until the removal routine resumes, so further touches can arrive after
    // the first.
    if (hasCollidedWithEnemy) return false;
    hasCollidedWithEnemy = true;
    return true;
}

void Projectile::DealDamage(Enemy& enemy, float amount) {
    float before = enemy.Hp();
    enemy.TakeDamage(amount, true);
    // Counts the measured drop, not the amount asked for: if a hit of 4 takes an enemy from 3 to
    // 0, the gun is credited with 3.
    if (gun) gun->RecordDamage(before - enemy.Hp());
}

void Projectile::DestroyProjectile(float delay) { StartRoutine(DestroyProjectileAfterDelay(delay)); }

engine::Routine Projectile::DestroyProjectileAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* trail = gameObject().GetComponentInChildren<engine::TrailRenderer>()) trail->time = 0;
    // Ends the tweens on this transform before its object goes.
    engine::Tween::Kill(&transform());
    engine::Destroy(&gameObject());
}
