#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "game/weapons/Projectile.h"

/// A Big Bang shell. It flies in straight, evenly timed lines over the ground
/// to its target point in 1.5 s, rising 10 above its launch height half-way,
/// and explodes there: damage close by, a push away from it on a wider ring,
/// a large burst of fire. A shell that never arrives goes after 10 s.
class BigBangProjectile final : public Projectile {
public:
    static constexpr float KILL_TIME = 10;
    static constexpr float TIME_TO_REACH_TARGET = 1.5f;
    static constexpr float MAX_HEIGHT = 10;  ///< above the launch height, half-way
    static constexpr float ARRIVAL_DISTANCE = 0.01f;
    static constexpr float KNOCKBACK_RECOVERY = 500;
    static constexpr float EFFECT_SCALE = 4;

    float knockbackRange = 0;
    float knockbackForce = 0;  ///< the push at half the push radius
    float damageRange = 0;

    static void Describe(engine::Fields<BigBangProjectile>& f);

    engine::Vector3 TargetPosition() const { return targetPosition; }
    /// The target on the ground plane (its y is dropped); measures the way there.
    void SetTargetPosition(engine::Vector3 target);
    /// Damage, push, effect and removal; a shell explodes once.
    void BlowUp();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    /// The arc's height for the distance left: the launch height at both ends.
    float CalculateCurrentHeight() const;
    float HorizontalDistanceToTarget() const;

    engine::TemplateRef hitEffect;
    float distanceToTarget = 0;
    float initialDistanceToTarget = 0;
    float initialHeight = 0;
    engine::Vector3 targetPosition;
    bool hasExploded = false;
};
