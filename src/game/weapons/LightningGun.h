#pragma once

#include "game/weapons/EnemySearch.h"
#include "game/weapons/Shooter.h"

class LightningProjectile;

/// Strikes a randomly chosen enemy in a large box ahead of the player; the
/// strike is instant. Its level raises the strike rate, adds area damage
/// around the strike point from level 4 and doubles the damage at level 5.
class LightningGun final : public Shooter {
public:
    static constexpr float BOXCAST_ORIGIN_Z_OFFSET = 25;  ///< the search box's centre ahead of the gun
    static constexpr float BOXCAST_WIDTH = 50;            ///< the box's size along x
    static constexpr float BOXCAST_HEIGHT = 40;           ///< the box's size along z
    static constexpr float BOXCAST_HALF_THICKNESS = 2;    ///< the box reaches this far above and below the gun
    static constexpr float AREA_DAMAGE_RADIUS = 2;        ///< radius of the area damage at level 4
    static constexpr float DEFAULT_FIRE_RATE = 0.5f;
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 4;

    /// The lightning gun of the running level; set at creation.
    static inline LightningGun* instance = nullptr;

    ~LightningGun() override;
    void OnCreate() override;

protected:
    void Shoot() override;

private:
    /// A random enemy of those in the search box; an enemy with several
    /// colliders there is that many times as likely. Null when none.
    Enemy* ChooseEnemy();
    LightningProjectile* ShootLightningProjectile(float damage);

    EnemySearch search;
};
