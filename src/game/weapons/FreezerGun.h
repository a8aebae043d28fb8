#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/EnemySearch.h"
#include "game/weapons/Shooter.h"

/// A rapid-fire gun with homing shots at the nearest enemy within 25 units.
/// No power-up card offers it: it fires only when its level is set to 1 in
/// the data, and its shots ignore the player's damage bonus.
class FreezerGun final : public Shooter {
public:
    static constexpr float DEFAULT_FIRE_RATE = 7;
    static constexpr float DETECTION_RANGE = 25;  ///< radius of the target search
    static constexpr float DEFAULT_PROJECTILE_DAMAGE = 1;

    /// The most recently created freezer gun.
    static inline FreezerGun* instance = nullptr;

    ~FreezerGun() override;
    void OnCreate() override;

protected:
    /// Once owned, the target search, then the fire timer (as the shotgun).
    void OnFrame() override;
    void Shoot() override;

private:
    void FindTarget();

    /// Kept while no enemy is in range, so the gun goes on firing at it.
    engine::Ref<engine::Transform> closestEnemyInRange;
    EnemySearch search;
};
