#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
}  // namespace engine
class CircleShadow;
class GunRack;

/// The player character. The first tap makes it walk forward (+z) on its
/// own; horizontal drags steer it within the corridor x = -10..10. It
/// carries the gun rack, turns collected XP into levels, takes the
/// fire-rate and damage bonuses, loses a hit point per enemy contact and
/// fails the level when they run out.
///
/// It moves itself on every physics step rather than through the physics
/// engine; contacts only cost hit points. Expected shape: child 0 the body
/// (its first child carries the body collider), child 1 the gun rack,
/// child 2 the level-up effect; a CircleShadow on the object itself.
class Player final : public engine::Component {
public:
    static constexpr float INPUT_BOOST_MULTIPLIER = 2000;  ///< screen widths per frame -> sideways speed
    static constexpr float DEFAULT_BRAKE = 80;
    static constexpr float MAX_INPUT_VECTOR = 50;  ///< bound on the sideways target speed, units/s
    static constexpr float SMOOTHING = 0.1f;       ///< seconds
    static constexpr float DEFAULT_SPEED = 3.5f;   ///< top forward speed, units/s
    static constexpr int MAX_HP = 1000;            ///< the most hit points a level may give
    static constexpr float DEFAULT_ACCELERATION = 1;  ///< forward speed gained per physics step
    static constexpr float MAX_X = 10;             ///< half-width of the corridor

    /// The player of the running level; set at creation.
    static inline Player* instance = nullptr;

    bool isAlive = true;
    float fireRateMultiplier = 1;  ///< +0.1 per "FireRate" upgrade
    float damageMultiplier = 1;    ///< +0.1 per "Damage" upgrade

    static void Describe(engine::Fields<Player>& f);

    /// The cumulative XP at which `index` ends: 40 for level 1, -1 below it.
    static int LevelUpPoints(int index);

    float MaxSpeed() const { return maxSpeed; }
    /// The guns' summed power level times both bonuses; sizes the enemy waves.
    float GetPowerLevel() const;
    /// Costs `value` hit points; at 0 or less the player dies.
    void DecreaseHP(int value);

    int Hp() const { return hp; }
    int Level() const { return level; }
    int Points() const { return points; }
    bool IsAccelerating() const { return isAccelerating; }
    engine::Vector3 Speed() const { return speed; }

    ~Player() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    /// Forward speed taken off per physics step once the walk stops.
    static constexpr float BRAKE_PER_STEP = DEFAULT_BRAKE * 0.02f;

    void FindParts();
    void Accelerate();
    void Steer();
    /// Sideways speed stops once past the corridor's edge and still moving outwards.
    void StopAtCorridorEdge();
    void Die();
    void SetBodySolid(bool solid);
    void PlayLevelUpAnimation();
    void SetAnimationTrigger(const char* name);

    void OnInit();
    void OnWin();
    void OnCollectXP(int xp);
    void OnUpgrade(const std::string& item);

    engine::Ref<CircleShadow> circleShadow;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> bodyCollider;
    bool isAccelerating = false;
    /// Set by a win: taps after the level is over no longer start the walk or the guns.
    bool hasFinished = false;
    engine::Vector3 speed;
    float maxSpeed = 0;
    float acceleration = 0;
    float accelerationMultiplier = 1;
    engine::Vector3 lastMousePosition;
    float mSpeed = 0;  ///< rate of change of the sideways smoothing
    engine::Ref<GunRack> gunManager;
    int points = 0;
    int level = 1;
    engine::Ref<engine::ParticleSystem> levelUpEffect;
    int hp = 3;
};
