/*
 * Flies a boomerang out and back by tweening its forward speed rather than its position.
 * StartMoving chains two speed tweens and ends in Vanish. Each physics step drives the body
 * towards the current forward speed and shifts it sideways in line with the player, while OnFrame
 * only spins it. Hit deals the damage and pushes enemies that survive.
 */
#include "game/weapons/BoomerangProjectile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/common/PhysicsUtils.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

namespace {

constexpr float GROW_TIME = 0.1f;
constexpr float SHRINK_TIME = 0.15f;

float PlayerMaxSpeed() { return Player::instance ? Player::instance->MaxSpeed() : Player::DEFAULT_SPEED; }

}  // namespace

void BoomerangProjectile::OnCreate() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    if (auto* object = engine::GameObject::FindWithTag("Player")) player = &object->transform();
}

void BoomerangProjectile::StartMoving(float speed, float time) {
    // It starts at no size and grows to targetScale in 0.1 s, so targetScale must hold its final
    // value by now.
    transform().SetLocalScale(Vector3::zero());
    Tween::Scale(transform(), targetScale, GROW_TIME);
    startSpeed = speed;
    // Speeds are in world terms, built on the player's top speed. With a top speed of 10 and a
    // start speed of 20, it leaves at 30, slows to 10 at half time and ends at -10.
    forwardSpeed = PlayerMaxSpeed() + startSpeed;
    lifeTime = time;
    // Out until it keeps pace with the player, then back.
    TweenForwardSpeed(PlayerMaxSpeed(), lifeTime * 0.5f, Ease::InSine, [this] {
        // Started on completion of the first half, so the two tweens do not write forwardSpeed at
        // the same time. The player's top speed is read anew here and may have changed since
        // launch.
        TweenForwardSpeed(PlayerMaxSpeed() - startSpeed, lifeTime * 0.5f, Ease::OutSine, [this] { Vanish(); });
    });
}

void BoomerangProjectile::TweenForwardSpeed(float to, float duration, Ease ease, std::function<void()> then) {
    Tween::To(this, [this] { return forwardSpeed; }, [this](float v) { forwardSpeed = v; }, to, duration)
        .SetEase(ease)
        .OnComplete(std::move(then));
}

void BoomerangProjectile::Vanish() {
    Tween::Scale(transform(), 0, SHRINK_TIME);
    // The removal waits as long as the shrinking takes, so the boomerang is gone from view before
    // it is destroyed.
    DestroyProjectile(SHRINK_TIME);
}

void BoomerangProjectile::OnFrame() {
    Vector3 euler = transform().eulerAngles();
    euler.y += rotationSpeed * engine::Time::deltaTime();
    transform().SetEulerAngles(euler);
}

void BoomerangProjectile::OnPhysicsStep() {
    if (player) {
        Vector3 offset = player->position() - transform().position();
        // The pull grows as the boomerang comes level with the player along z.
        float divisor = offset.z * -0.1f + 0.05f;
        // With the boomerang 10 ahead of the player the divisor is 1.05, and level with the player
        // it is 0.05, a pull 21 times as strong for the same x offset. The clamp bounds the speed
        // as the divisor nears zero, and exact zero gives 0 instead of a division.
        xSpeed = divisor == 0 ? 0
                              : std::clamp(offset.x * X_FORCE_MULTIPLIER / divisor, -MAX_X_SPEED, MAX_X_SPEED);
    }
    PhysicsUtils::AddForceToReachVelocity(rb.get(), {0, 0, forwardSpeed}, DEFAULT_ACCELERATION);
    // The sideways shift moves the transform directly, while the forward speed goes through a
    // force on the body.
    transform().Translate({xSpeed * engine::Time::fixedDeltaTime(), 0, 0});
}

void BoomerangProjectile::Hit(Enemy& enemy) {
    DealDamage(enemy, damage);
    if (enemy.Hp() > 0 && knockback != 0) enemy.Knockback({0, knockback}, KNOCKBACK_RECOVERY);
}
