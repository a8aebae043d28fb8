#pragma once

#include "engine/core/Vector3.h"
#include "game/weapons/EnemySearch.h"
#include "game/weapons/Shooter.h"

class BigBangProjectile;

/// Lobs a shell in a high arc onto the nearest enemy of a band ahead; the
/// shell explodes where it lands, damaging the enemies close by and pushing a
/// wider ring away. It fires rarely but hits hard; its level raises the
/// damage, widens the explosion and, at level 5, shortens the interval.
class BigBangGun final : public Shooter {
public:
    static constexpr float EXPLOSION_RANGE = 3;   ///< damage radius, levels 1-2
    static constexpr float KNOCKBACK_RANGE = 6;   ///< push radius, levels 1-2
    static constexpr float KNOCKBACK_FORCE = 400;
    static constexpr float BOXCAST_ORIGIN_Z_OFFSET = 25;  ///< the search band's centre ahead of the gun
    static constexpr float BOXCAST_WIDTH = 50;            ///< the band's size along x
    static constexpr float BOXCAST_HEIGHT = 15;           ///< the band's size along z
    static constexpr float BOXCAST_HALF_THICKNESS = 2;    ///< the band reaches this far above and below the gun
    static constexpr float DEFAULT_FIRE_RATE = 0.125f;
    static constexpr float IMPROVED_FIRE_RATE = 0.167f;  ///< from the first level-5 shell on
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 20;

    /// The Big Bang gun of the running level; set at creation.
    static inline BigBangGun* instance = nullptr;

    /// Where the next shell goes: the last enemy found, kept at the same
    /// distance ahead of the gun while the band is empty.
    engine::Vector3 TargetPosition() const { return targetPosition; }

    ~BigBangGun() override;
    void OnCreate() override;

protected:
    /// Once owned, the target tracking (also while paused), then the fire
    /// timer (as the shotgun).
    void OnFrame() override;
    void Shoot() override;

private:
    void TrackTarget();
    BigBangProjectile* ShootBigBangProjectile(float damage, engine::Vector3 target);

    engine::Vector3 targetPosition;
    engine::Vector3 closestEnemyInRangePos;
    float closestEnemyInRangeRelPosZ = 0;  ///< that enemy's distance ahead of the gun when it was found
    EnemySearch search;
};
