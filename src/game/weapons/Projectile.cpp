#include "game/weapons/Projectile.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraHolder.h"
#include "game/weapons/Shooter.h"

using GunType = Shooter::GunType;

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
    Enemy* enemy = EnemyOf(other);
    // A shot whose gun has gone (its level unloaded) hurts nobody.
    switch (gun ? gun->gunType : GunType::Lightning) {
        case GunType::Standard:
        case GunType::Freezer:
            if (enemy && !hasCollidedWithEnemy) {
                hasCollidedWithEnemy = true;
                DealDamage(*enemy, damage);
                if (gun->gunType == GunType::Standard) AfterSingleHit(*enemy);
                DestroyProjectile();
            }
            break;
        case GunType::Shotgun:
            if (enemy) PelletHit(*enemy);
            break;
        case GunType::Lightning:
        case GunType::Boomerang:
        case GunType::BigBang:
            break;
    }
    if (other.gameObject().name() == PROJECTILE_DESTROY_WALL) DestroyProjectile();
}

void Projectile::OnTriggerStay(engine::Collider& other) {
    if (!gun || gun->gunType != GunType::Boomerang) return;
    if (Enemy* enemy = EnemyOf(other)) OverlapHit(*enemy);
}

void Projectile::DealDamage(Enemy& enemy, float amount) {
    float before = enemy.Hp();
    enemy.TakeDamage(amount, true);
    if (gun) gun->RecordDamage(before - enemy.Hp());
}

void Projectile::DestroyProjectile(float delay) { StartRoutine(DestroyProjectileAfterDelay(delay)); }

engine::Routine Projectile::DestroyProjectileAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* trail = gameObject().GetComponentInChildren<engine::TrailRenderer>()) trail->time = 0;
    engine::Tween::Kill(&transform());
    engine::Destroy(&gameObject());
}
