#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/weapons/Projectile.h"

class Enemy;

/// A lightning strike: moved at once from the gun to a point above its target,
/// it deals its damage there (and, from level 4, to the enemies around it),
/// shows its bolt and sparks and goes once the sparks are done.
class LightningProjectile final : public Projectile {
public:
    static constexpr float STRIKE_HEIGHT = 2.5f;  ///< the strike point above the target

    engine::Ref<Enemy> targetEnemy;
    float areaDamage = 0;  ///< to each other enemy near the strike point; 0: none
    float areaDamageRadius = 0;

    static void Describe(engine::Fields<LightningProjectile>& f);

    /// The strike; a target already gone leaves the projectile where it is.
    void Struck();

private:
    void Flash();

    /// The column of light shown from the strike on; hidden until then.
    engine::Ref<engine::GameObject> bolt;
};
