/*
 * Turns the nearest enemy ahead into the target of a burst of pellets. While the gun is owned,
 * every frame first searches and then runs the base class's frame step; Shoot reads the target's
 * present position and takes rate, pellet count, damage and push from the level's row of SALVOS.
 * The target outlives the search that set it, so a salvo can still go off after a search that
 * found nobody.
 */
#include "game/weapons/ShotgunGun.h"

#include <array>
#include <cmath>

#include "game/weapons/ShotgunProjectile.h"

using engine::Vector3;

namespace {

/// One salvo of a gun level.
struct Salvo {
    float fireRate;
    int pellets;
    float damageFactor;  ///< times the gun's damage
    float knockback;
    int penetration;
};

constexpr float K = ShotgunGun::DEFAULT_KNOCKBACK;
constexpr int P = ShotgunGun::DEFAULT_PENETRATION;
constexpr float R = ShotgunGun::DEFAULT_FIRE_RATE;
constexpr std::array<Salvo, Shooter::MAX_LEVEL> SALVOS = {{
    {R, 10, 1, K, P},
    {R, 10, 2, K, P},
    {R, 15, 2, K, P},
    {R, 15, 2, K, 2},
    {1.6f, 15, 3, 600, 2},
}};

}  // namespace

ShotgunGun::~ShotgunGun() {
    // A newer gun may have taken the pointer since, and then it must stay.
    if (instance == this) instance = nullptr;
}

void ShotgunGun::OnCreate() {
    instance = this;
    gunType = GunType::Shotgun;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    powerLevels = {0, 1, 2, 3, 5, 15};
}

void ShotgunGun::OnFrame() {
    if (level >= 1) FindTarget();
    Shooter::OnFrame();
}

void ShotgunGun::FindTarget() {
    Vector3 gun = transform().position();
    // An enemy must be ahead by more than a quarter of its sideways distance: one 8 units aside
    // needs a lead above 2. The comparison is strict, so one at the gun's own z is refused.
    auto inCone = [gun](const Enemy& enemy) {
        Vector3 p = enemy.transform().position();
        return p.z - gun.z > 0.25f * std::fabs(p.x - gun.x);
    };
    if (Enemy* nearest = EnemySearch::Nearest(search.InSphere(gun, DETECTION_RANGE), gun, inCone))
        closestEnemyInRange = &nearest->transform();
}

void ShotgunGun::Shoot() {
    if (!closestEnemyInRange || level < 1 || level > MAX_LEVEL) return;
    Vector3 gun = transform().position();
    Vector3 target = closestEnemyInRange->position();
    Vector3 aim{target.x - gun.x, 0, target.z - gun.z};
    // Row 0 belongs to level 1; the range check above keeps the index inside the table.
    const Salvo& salvo = SALVOS[level - 1];
    fireRate = salvo.fireRate;
    for (int i = 0; i < salvo.pellets; ++i)
        if (auto* pellet = ShootShotgunProjectile(salvo.damageFactor * Damage(), salvo.knockback, salvo.penetration))
            pellet->StartMoving(aim, DIRECTION_NOISE);
}

ShotgunProjectile* ShotgunGun::ShootShotgunProjectile(float damage, float knockback, int penetration) {
    auto* pellet = InstantiateProjectileOf<ShotgunProjectile>();
    if (!pellet) return nullptr;
    pellet->knockback = knockback;
    pellet->penetration = penetration;
    pellet->SetDamage(damage);
    return pellet;
}
