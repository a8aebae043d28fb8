/*
 * Throws boomerangs whose flight, size and push come from a table row chosen by level. Shoot picks
 * the row and ShootBoomerangProjectile creates the projectile, sets its damage and scale and
 * starts it moving. Shoot then adds the push and spin, and may change the gun's own fire rate for
 * the throws that follow.
 */
#include "game/weapons/BoomerangGun.h"

#include <array>

#include "game/weapons/BoomerangProjectile.h"

using engine::Vector3;

namespace {

/// One throw of a gun level.
struct Throw {
    float damageFactor;  ///< times the gun's damage
    float lifeTime;
    float startSpeed;
    float scale;
    float knockback;
    float rotationSpeed;
    float fireRate;  ///< the rate the throw sets; 0 leaves it
};

using B = BoomerangGun;
constexpr float SHORT_FLIGHT = 2;
// One flight plus the pause makes one throw: 1 / 2.25 s, about 0.44 a second, against 1 / 3.25 s,
// about 0.31, at the default rate. If a flight time changes, the rate must change with it to keep
// the pause.
constexpr float FAST_RATE = 1 / (SHORT_FLIGHT + B::DEFAULT_BOOMERANG_DELAY);
// Row 0 is level 1, so the array holds one row per gun level in rising order.
constexpr std::array<Throw, Shooter::MAX_LEVEL> THROWS = {{
    {1, B::DEFAULT_BOOMERANG_TIME, B::START_SPEED, 3, 200, B::DEFAULT_ROTATION_SPEED, 0},
    {1, B::DEFAULT_BOOMERANG_TIME, B::START_SPEED, 3.9f, 200, B::DEFAULT_ROTATION_SPEED, 0},
    {1, B::DEFAULT_BOOMERANG_TIME, B::START_SPEED, 3.9f, 300, B::DEFAULT_ROTATION_SPEED, 0},
    {2, SHORT_FLIGHT, B::START_SPEED, 3.9f, 300, B::FAST_ROTATION_SPEED, FAST_RATE},
    {3, SHORT_FLIGHT, 30, 5, 400, B::FAST_ROTATION_SPEED, FAST_RATE},
}};

}  // namespace

BoomerangGun::~BoomerangGun() {
    if (instance == this) instance = nullptr;
}

void BoomerangGun::OnCreate() {
    instance = this;
    gunType = GunType::Boomerang;
    fireRate = DEFAULT_FIRE_RATE;
    damage = DEFAULT_PROJECTILE_DAMAGE;
    powerLevels = {0, 1, 2, 3, 5, 15};
}

void BoomerangGun::Shoot() {
    if (level < 1 || level > MAX_LEVEL) return;
    const Throw& t = THROWS[level - 1];
    BoomerangProjectile* boomerang =
        ShootBoomerangProjectile(t.damageFactor * Damage(), t.lifeTime, t.startSpeed, Vector3::one() * t.scale);
    if (boomerang) {
        // Added to the push the projectile already has, whereas the spin on the next line replaces
        // its value.
        boomerang->knockback += t.knockback;
        boomerang->rotationSpeed = t.rotationSpeed;
    }
    // A rate of 0 in the table means no change, as in levels 1 to 3. From level 4 the first throw
    // sets the faster rate.
    if (t.fireRate != 0) fireRate = t.fireRate;
}

BoomerangProjectile* BoomerangGun::ShootBoomerangProjectile(float damage, float lifeTime, float startSpeed,
                                                            Vector3 targetScale) {
    auto* boomerang = InstantiateProjectileOf<BoomerangProjectile>();
    if (!boomerang) return nullptr;
    boomerang->SetDamage(damage);
    // The scale must be set before StartMoving, which starts the growth tween towards it.
    boomerang->targetScale = targetScale;
    boomerang->StartMoving(startSpeed, lifeTime);
    return boomerang;
}
