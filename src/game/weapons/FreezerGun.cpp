#include "game/weapons/FreezerGun.h"

#include "game/weapons/FreezerProjectile.h"

FreezerGun::~FreezerGun() {
    if (instance == this) instance = nullptr;
}

void FreezerGun::OnCreate() {
    instance = this;
    gunType = GunType::Freezer;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    // No card offers the freezer, so it adds nothing to the power level that
    // sizes the waves, whatever level the data gives it.
    powerLevels = {0, 0, 0, 0, 0, 0};
}

void FreezerGun::OnFrame() {
    if (level >= 1) FindTarget();
    Shooter::OnFrame();
}

void FreezerGun::FindTarget() {
    engine::Vector3 gun = transform().position();
    if (Enemy* nearest = EnemySearch::Nearest(search.InSphere(gun, DETECTION_RANGE), gun))
        closestEnemyInRange = &nearest->transform();
}

void FreezerGun::Shoot() {
    if (!closestEnemyInRange || level != 1) return;
    auto* shot = InstantiateProjectileOf<FreezerProjectile>();
    if (!shot) return;
    shot->transform().SetPosition(transform().position());
    // Unlike the other guns', its shots take no damage bonus.
    shot->SetDamage(damage);
    shot->target = closestEnemyInRange;
}
