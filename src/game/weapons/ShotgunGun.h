#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/EnemySearch.h"
#include "game/weapons/Shooter.h"

class ShotgunProjectile;

/// Aims at the nearest enemy in a wide cone ahead and fires a spread of 10
/// or 15 pellets at it. Its level adds pellets, damage, penetration, push
/// and, at the top, rate.
class ShotgunGun final : public Shooter {
public:
    static constexpr float MAX_PROJECTILE_RANGE = 20;  ///< a pellet's reach from where it was fired; also scales its push
    static constexpr float DEFAULT_FIRE_RATE = 1;
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 0.4f;
    static constexpr float DEFAULT_KNOCKBACK = 400;
    static constexpr float DETECTION_RANGE = 100;  ///< radius of the target search
    static constexpr int DEFAULT_PENETRATION = 1;
    static constexpr float DIRECTION_NOISE = 0.16f;  ///< radius of each pellet's random deviation

    /// The shotgun of the running level; set at creation.
    static inline ShotgunGun* instance = nullptr;

    ~ShotgunGun() override;
    void OnCreate() override;

protected:
    /// Once owned, the target search (also while paused), then the fire timer:
    /// a salvo goes at the nearest enemy where it is now. An unowned gun
    /// searches nothing, so a crowd costs it nothing.
    void OnFrame() override;
    void Shoot() override;

private:
    void FindTarget();
    ShotgunProjectile* ShootShotgunProjectile(float damage, float knockback, int penetration);

    /// Kept until the search finds another enemy in the cone.
    engine::Ref<engine::Transform> closestEnemyInRange;
    EnemySearch search;
};
