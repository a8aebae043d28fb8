#pragma once

#include "engine/core/Vector3.h"
#include "game/weapons/Shooter.h"

class StandardProjectile;

/// The player's basic gun. It does not aim: each salvo sends parallel shots
/// straight ahead from the gun, one at level 1 up to five at level 5, a
/// unit apart and centred on the gun. From level 4 it fires 5.2 salvos a
/// second; at level 5 its shots push the enemies they do not kill.
class StandardGun final : public Shooter {
public:
    static constexpr float DEFAULT_FIRE_RATE = 4;
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 1;
    static constexpr float DEFAULT_KNOCKBACK = 100;
    static constexpr float FAST_FIRE_RATE = 5.2f;  ///< salvos per second from level 4

    /// The rack's standard gun; set at creation.
    static inline StandardGun* instance = nullptr;

    ~StandardGun() override;
    void OnCreate() override;

protected:
    void Shoot() override;

private:
    StandardProjectile* ShootStandardProjectile(float shotDamage, engine::Vector3 posOffset);
};
