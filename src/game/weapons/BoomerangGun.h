#pragma once

#include "game/weapons/Shooter.h"

class BoomerangProjectile;

/// Throws one large spinning boomerang straight ahead; it comes back towards
/// the player. Its level makes it larger, harder-pushing, faster-spinning,
/// more damaging and, from level 4, more frequent.
class BoomerangGun final : public Shooter {
public:
    static constexpr float START_SPEED = 20;  ///< launch speed above the player's, levels 1-4
    static constexpr float DEFAULT_BOOMERANG_TIME = 3;  ///< flight time, levels 1-3
    static constexpr float DEFAULT_BOOMERANG_DELAY = 0.25f;  ///< pause between flights, built into the rates
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 0.15f;  ///< per physics step of overlap
    static constexpr float DEFAULT_ROTATION_SPEED = 1100;  ///< degrees per second, levels 1-3
    static constexpr float FAST_ROTATION_SPEED = 1600;     ///< degrees per second, levels 4-5
    static constexpr float DEFAULT_FIRE_RATE = 1 / (DEFAULT_BOOMERANG_TIME + DEFAULT_BOOMERANG_DELAY);

    /// The boomerang gun of the running level; set at creation.
    static inline BoomerangGun* instance = nullptr;

    ~BoomerangGun() override;
    void OnCreate() override;

protected:
    void Shoot() override;

private:
    BoomerangProjectile* ShootBoomerangProjectile(float damage, float lifeTime, float startSpeed,
                                                  engine::Vector3 targetScale);
};
