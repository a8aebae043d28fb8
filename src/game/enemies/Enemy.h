#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

/// One enemy of a wave. It walks towards the player (along −z as spawned),
/// turns to chase it once past the chase wall, slows down once it has passed
/// the player and vanishes at the destroy wall. It stays undrawn and
/// untouchable until it is less than 60 units ahead of the player. A shooter
/// instead walks in until it holds its station `playerZOffset` ahead of the
/// player and fires a bullet down its facing every 4/3 s.
///
/// Weapons hurt it with TakeDamage, push it with Knockback and throw it back
/// with Deflect. It shrinks and turns green as it loses hit points, flashes
/// at each hit and, killed, raises EnemyDeath, drops XP orbs and goes.
///
/// Expected shape: a rigid body on the object; child 0 the animated model
/// (an Animator with "Offset", "AnimSpeed" and the "Shooter" pose) with a
/// skinned mesh somewhere below; the collider on a direct child, so that
/// projectiles find the enemy as the parent of the collider they touch.
class Enemy final : public engine::Component {
public:
    static constexpr float DEFAULT_SPEED = 5;              ///< units/s; also what a deflection recovers to
    static constexpr float SLOW_SPEED = 2.5f;              ///< units/s once past the player
    static constexpr float CHASE_SPEED_MULTIPLIER = 2.5f;  ///< extra units/s per |sin(heading)|
    static constexpr float DEFAULT_ACCELERATION = 20;      ///< force limit of every velocity drive
    static constexpr float KNOCKBACK_RECOVER_ACC = 250;
    static constexpr int HP_TO_XP = 5;                   ///< XP per hit point when `xp` is -1
    // What a designer may give one enemy: a kill drops its XP as orbs all at once.
    static constexpr float MIN_HP = 0.1f, MAX_HP = 10000;
    static constexpr int MAX_XP = 1000;
    static constexpr float MIN_ENEMY_SCALE = 1;          ///< the scale a wounded enemy shrinks towards
    static constexpr float VISIBLE_DISTANCE = 60;        ///< ahead of the player: drawn and walking
    static constexpr float GRAVITY_DISTANCE = 70;        ///< ahead of the player: falls onto the ground
    /// Below this height an enemy has left the ground (pushed past its edge)
    /// and can never come back nor reach a wall: it goes as the DestroyWall
    /// takes it, or its level could never be cleared.
    static constexpr float FALLEN_OUT_HEIGHT = -30;
    static constexpr float FIRE_INTERVAL = 4.0f / 3.0f;  ///< seconds between a shooter's shots

    enum class EnemyState : int { PlayerFar = 0, PlayerSpotted = 1, PlayerPassed = 2 };

    static void Describe(engine::Fields<Enemy>& f);

    /// Hurts the enemy unless it is still out of sight; a lethal hit kills it
    /// once (later hits on a dying enemy do nothing) and, with `giveXP`,
    /// drops its XP.
    void TakeDamage(float damage, bool giveXP = true);
    /// The same; where the hit landed makes no difference.
    void TakeDamage(float damage, engine::Vector3 hitPosition, bool giveXP = true);
    /// Pushes the enemy (x along world x, y along world z) and takes its
    /// walking speed away; both come back over |force| / recoveryAcc seconds.
    /// A knockback in progress is replaced.
    void Knockback(engine::Vector2 force, float recoveryAcc = KNOCKBACK_RECOVER_ACC);
    /// The same with the push's x and z; its y is ignored.
    void Knockback(engine::Vector3 force, float recoveryAcc = KNOCKBACK_RECOVER_ACC);
    /// Throws the walking speed back to (1 - intensity) x DEFAULT_SPEED and
    /// lets it recover over `duration` seconds. Every enemy of the same
    /// template loses its own deflection recovery to the newest one.
    void Deflect(float intensity, float duration);
    /// Shrinks the enemy's figure away over `duration` seconds and then
    /// draws nothing of it; it goes on moving unseen, exactly as before.
    void ClearFromView(float duration);

    float Hp() const { return hp; }
    /// The push of a knockback in progress (x along world x, y along world
    /// z); it fades to zero as the enemy recovers.
    engine::Vector2 Push() const { return additionalForce; }
    /// Sets the hit points once, to a positive value; a second time is
    /// refused with a logged line.
    void SetHp(float value);
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    float PlayerZOffset() const { return playerZOffset; }
    void SetPlayerZOffset(float value) { playerZOffset = value; }

    EnemyState State() const { return enemyState; }
    bool IsShooter() const { return isShooter; }
    bool IsVisible() const { return isVisible; }
    bool IsDead() const { return isDead; }
    float Speed() const { return speed; }

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Turn(engine::Vector3 playerPosition);
    void Walk();
    void KeepStation(engine::Vector3 playerPosition);
    void Shoot();
    void Flash();
    void Die();
    void GiveXP(int amount);
    /// The identifier of one of this enemy's tweens: its Id and a digit.
    std::string TweenId(char suffix) const;

    engine::Color minScaleColor{0.39607844f, 0.8784314f, 0.3529412f, 1};
    float maxHp = 1;
    int xp = -1;
    engine::TemplateRef XPTemplate;
    bool isShooter = false;
    float playerZOffset = 20;
    engine::TemplateRef projectile;

    float hp = 1;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    EnemyState enemyState = EnemyState::PlayerFar;
    bool isHpInitialized = false;
    bool startShooting = false;
    bool isVisible = false;
    bool cleared = false;  ///< taken off the screen behind a result
    bool isDead = false;
    float speed = DEFAULT_SPEED;
    float additionalChaseSpeed = 0;
    float movementMultiplier = 1;
    float initialScale = 1;
    float timer = 0;
    engine::Vector2 additionalForce;
    engine::Vector3 mVelocity;
    engine::Color initialMaterialColor;
    int id = 0;
    int xpPerOrb = 0;                             ///< the value of one orb of XPTemplate
    engine::Ref<engine::GameObject> projectiles;  ///< "Projectiles", found at the first shot
};
