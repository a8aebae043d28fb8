#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/weapons/Projectile.h"

namespace engine {
class Rigidbody;
}
class Enemy;

/// A shotgun pellet. It leaves after its own short random delay with a
/// slightly random speed and direction, is braked by a force that grows over
/// its first second, passes through `penetration` enemies pushing each away
/// and vanishes once it is further than the gun's range from where it was
/// fired.
class ShotgunProjectile final : public Projectile {
public:
    static constexpr float SPEED_RANDOM_RANGE = 0.1f;  ///< width of the launch speed's random factor around 1
    static constexpr float DEFAULT_SPEED = 40;
    static constexpr float MOVE_TIME_MAX_OFFSET = 0.1f;  ///< longest launch delay, seconds
    static constexpr float MAX_BRAKE_FORCE = 80;
    static constexpr float BRAKE_RISE_TIME = 1;  ///< seconds for the brake to reach its full force
    static constexpr float KNOCKBACK_RECOVERY = 4000;

    float knockback = 0;  ///< push strength next to the gun
    /// The pellet stops in the enemy it meets once this many are behind it.
    int penetration = 0;

    /// The unit flight direction on the ground plane.
    engine::Vector3 Direction() const { return direction; }

    /// Picks the pellet's direction: `direction` on the ground plane, bent by a
    /// random point of a sphere of radius `directionNoiseIntensity`, and
    /// schedules its launch.
    void StartMoving(engine::Vector3 direction, float directionNoiseIntensity);
    /// The enemy contacts counted before this one; counts this one.
    int IncrementPenetrationCounter() { return penetrationCounter++; }

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

protected:
    /// Every enemy it enters: damage, a push that weakens with the enemy's
    /// distance from the gun, and the stop at the last permitted enemy.
    void Hit(Enemy& enemy) override;

private:
    void Launch();

    float forwardSpeed = 0;
    float brakeForce = 0;
    float launchWait = 0;  ///< what the launch delay's tween drives; it only measures the wait
    engine::Ref<engine::Rigidbody> rb;
    int penetrationCounter = 0;
    engine::Vector3 shootPosition;
    engine::Vector3 direction;
};
