/*
 * Flies one pellet from its spawn point until it runs out of range or of enemies to pass through.
 * StartMoving must follow creation: it fixes the direction and starts a timer tween, whose end
 * calls Launch for the single push and the growing brake. Physics steps then apply that brake
 * against the direction, while frames measure the flat distance from the stored spawn point.
 */
#include "game/weapons/ShotgunProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/common/DVector3.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/ShotgunGun.h"

using engine::Tween;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}; }

}  // namespace

void ShotgunProjectile::OnCreate() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    forwardSpeed = DEFAULT_SPEED;
    shootPosition = transform().position();
}

void ShotgunProjectile::StartMoving(Vector3 aim, float directionNoiseIntensity) {
    float delay = engine::Random::Range(0.0f, MOVE_TIME_MAX_OFFSET);
    Vector3 d = Flat(aim).normalized();
    Vector3 noise = DVector3::RandomVectorOnSphere(Vector3::zero(), directionNoiseIntensity);
    direction = Flat(d + noise).normalized();
    Tween::To(this, [this] { return launchWait; }, [this](float v) { launchWait = v; }, delay, delay)
        .OnComplete([this] { Launch(); });
}

void ShotgunProjectile::Launch() {
    // The factor lies between 0.95 and 1.05, so the default 40 becomes a launch speed from 38 to
    // 42.
    float spread = engine::Random::Range(1 - SPEED_RANDOM_RANGE / 2, 1 + SPEED_RANDOM_RANGE / 2);
    if (rb) rb->AddForce(direction * forwardSpeed * spread, engine::ForceMode::VelocityChange);
    Tween::To(this, [this] { return brakeForce; }, [this](float v) { brakeForce = v; }, MAX_BRAKE_FORCE,
              BRAKE_RISE_TIME)
        .SetEase(engine::Ease::Linear);
}

void ShotgunProjectile::OnPhysicsStep() {
    if (brakeForce != 0 && rb) rb->AddForce(-direction * brakeForce);
}

void ShotgunProjectile::OnFrame() {
    if (Flat(transform().position() - shootPosition).magnitude() > ShotgunGun::MAX_PROJECTILE_RANGE)
        DestroyProjectile(0);
}

void ShotgunProjectile::Hit(Enemy& enemy) {
    DealDamage(enemy, damage);
    if (enemy.Hp() > 0 && knockback != 0 && gun) {
        float d = Vector3::Distance(gun->transform().position(), enemy.transform().position());
        // The push fades linearly to half at full range: a knockback of 400 is 300 at distance 10
        // and 200 at 20.
        float k = knockback * (1 - 0.5f * d / ShotgunGun::MAX_PROJECTILE_RANGE);
        Vector3 u = direction.normalized();
        enemy.Knockback({u.x * k, u.z * k}, KNOCKBACK_RECOVERY);
    }
    // The count returned excludes this enemy. With penetration 1 the first hit yields 0 and the
    // pellet flies on; the second yields 1 and ends it, after its damage is dealt.
    if (IncrementPenetrationCounter() == penetration) DestroyProjectile(0);
}
