#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/Projectile.h"

namespace engine {
class Rigidbody;
}

/// The standard gun's shot: launched once along +z at 50 units/s, it grows
/// from nothing to its full size in 0.06 s, hurts the first enemy it
/// touches and vanishes. With `HasKnockback` it also pushes a surviving
/// enemy straight ahead.
///
/// Expected shape: a rigid body and a trigger collider on the object; the
/// particle system behind its colour on the second child of its first child.
class StandardProjectile final : public Projectile {
public:
    static constexpr float DEFAULT_SPEED = 50;
    static constexpr float KNOCKBACK_RECOVERY_ACC = 2500;

    bool HasKnockback() const { return hasKnockback; }
    void SetHasKnockback(bool value) { hasKnockback = value; }

    void OnCreate() override;
    void OnStart() override;

protected:
    engine::Color ProjectileColor() const override;
    void SetProjectileColor(engine::Color color) override;
    void Hit(Enemy& enemy) override;

private:
    static constexpr float GROW_DURATION = 0.06f;

    bool hasKnockback = false;
    float forwardSpeed = DEFAULT_SPEED;
    engine::Ref<engine::Rigidbody> rb;
};
