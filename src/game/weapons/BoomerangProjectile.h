#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "game/weapons/Projectile.h"

namespace engine {
class Rigidbody;
}
class Enemy;

/// A spinning boomerang. It grows, flies out ahead of the player, slows to
/// the player's walking speed half-way through its flight, comes back, and
/// shrinks away; all the while it drifts sideways towards the player's lane.
/// It hurts and pushes every enemy it overlaps in every physics step.
class BoomerangProjectile final : public Projectile {
public:
    static constexpr float X_FORCE_MULTIPLIER = 1.5f;
    static constexpr float DEFAULT_ACCELERATION = 10;  ///< force limit of the forward drive
    /// Bound on the sideways speed. The pull's divisor passes through zero
    /// half a unit behind the player, where it would throw the boomerang off
    /// to any distance.
    static constexpr float MAX_X_SPEED = 50;
    static constexpr float KNOCKBACK_RECOVERY = 4000;

    float knockback = 0;        ///< push along +z per physics step of overlap
    float rotationSpeed = 0;    ///< spin about the vertical axis, degrees per second
    engine::Vector3 targetScale;  ///< the size it grows to

    /// Starts the flight: `startSpeed` faster than the player walks at first,
    /// `startSpeed` slower at the end of `lifeTime` seconds.
    void StartMoving(float startSpeed, float lifeTime);

    /// The forward speed the body is driven towards, units/s.
    float ForwardSpeed() const { return forwardSpeed; }
    /// The sideways speed of the last physics step, units/s.
    float XSpeed() const { return xSpeed; }

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

protected:
    /// Each physics step of overlap with an enemy: damage and a push ahead.
    void Hit(Enemy& enemy) override;
    bool HitsWhileOverlapping() const override { return true; }

private:
    void TweenForwardSpeed(float to, float duration, engine::Ease ease, std::function<void()> then);
    void Vanish();

    engine::Ref<engine::Transform> player;
    float forwardSpeed = 0;
    float xSpeed = 0;
    float lifeTime = 0;
    float startSpeed = 0;
    engine::Ref<engine::Rigidbody> rb;
};
