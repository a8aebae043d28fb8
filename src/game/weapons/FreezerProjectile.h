#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/Projectile.h"

namespace engine {
class Rigidbody;
}

/// A homing freezer shot: it speeds up from 20 to 40 units/s over its first
/// second, steers on the ground plane towards its target in every physics
/// step, hurts the first enemy it touches and lives at most 10 s. Once its
/// target is gone it flies on along its last heading.
class FreezerProjectile final : public Projectile {
public:
    static constexpr float KILL_TIME = 10;
    static constexpr float DEFAULT_SPEED = 20;  ///< at launch
    static constexpr float TOP_SPEED = 40;      ///< one second later
    static constexpr float DEFAULT_ACCELERATION = 20;  ///< force limit of the steering drive

    engine::Ref<engine::Transform> target;

    float ForwardSpeed() const { return forwardSpeed; }

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

protected:
    void Hit(Enemy& enemy) override;

private:
    float forwardSpeed = 0;
    engine::Ref<engine::Rigidbody> rb;
};
