/*
 * Drives one enemy from creation to removal. The frame callback decides when it gets gravity, is
 * drawn, turns and fires, while the physics step moves it, and both stay tied to the visibility
 * flag that the frame callback sets. Trigger walls switch its state, and hits, knockbacks and
 * deflections reach movement only through shared fields: speed, walking multiplier and push.
 * Tweens bring those fields back over time and write straight into the enemy, so they are
 * addressed by identifier and replaced or stopped when something newer takes over. A lethal hit
 * marks the enemy dead before any listener is told.
 */
#include "game/enemies/Enemy.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTween.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/common/ColorUtils.h"
#include "game/common/DVector3.h"
#include "game/common/PhysicsUtils.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/framework/GameEvents.h"
#include "game/framework/Level.h"
#include "game/player/CameraHolder.h"
#include "game/player/Player.h"
#include "game/player/XP.h"

using engine::ForceMode;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// Suffixes that keep one enemy's own tweens apart, so a new knockback can stop both recoveries and
// leave the slow-down running.
constexpr char WALK_RECOVERY = '1';
constexpr char PUSH_RECOVERY = '2';
constexpr char SLOW_DOWN = '3';
constexpr float FLASH_DURATION = 0.05f;
constexpr float RECOLOUR_DURATION = 0.1f;
constexpr float FLASH_VALUE = 0.867f;
constexpr float KNOCKBACK_MASS = 10;
constexpr float SHOOTER_APPROACH_FACTOR = 1.5f;

/// Shows or hides everything the enemy draws: its figure and what it
/// carries (a shooter's gun).
void SetDrawn(engine::Transform& t, bool drawn) {
    for (const auto& component : t.gameObject().components())
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) renderer->SetEnabled(drawn);
    for (int i = 0; i < t.childCount(); ++i) SetDrawn(*t.GetChild(i), drawn);
}

// A forward vector too short to normalise gives zero, so the walk drive then aims for standstill
// instead of dividing by almost nothing.
Vector3 ForwardOrZero(const engine::Transform& t) {
    Vector3 f = t.forward();
    return f.magnitude() > 0.00001f ? f.normalized() : Vector3::zero();
}

}  // namespace

void Enemy::Describe(engine::Fields<Enemy>& f) {
    // The lower bound of -1 for xp lets data files ask for the amount derived from maxHp.
    f.Field("minScaleColor", &Enemy::minScaleColor)
        .Field("maxHp", &Enemy::maxHp, MIN_HP, MAX_HP)
        .Field("xp", &Enemy::xp, -1, MAX_XP)
        .Field("XPTemplate", &Enemy::XPTemplate)
        .Field("isShooter", &Enemy::isShooter)
        .Field("playerZOffset", &Enemy::playerZOffset)
        .Field("projectile", &Enemy::projectile);
}

void Enemy::OnCreate() {
    hp = maxHp;
    rb = gameObject().GetComponent<engine::Rigidbody>();
    engine::Transform* model = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    animator = model ? model->gameObject().GetComponent<engine::Animator>() : nullptr;
    isVisible = false;
    if (animator) animator->SetFloat("Offset", engine::Random::Range(0.0f, 1.0f));
    meshRenderer = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (rb) rb->useGravity = false;
    if (meshRenderer) initialMaterialColor = meshRenderer->material().color;
    enemyState = EnemyState::PlayerFar;
    speed = DEFAULT_SPEED;
    movementMultiplier = 1;
    // The screen factor goes on the model alone. The root's scale stays free for the shrinking in
    // TakeDamage, which starts from initialScale.
    if (model) model->SetLocalScale(model->localScale() * CameraHolder::ScreenScaleMultiplier());
    initialScale = transform().localScale().x;
    if (isShooter && animator) animator->SetTrigger("Shooter");
    SetDrawn(transform(), false);
    // Stays 0 without a template, which makes GiveXP drop nothing.
    xpPerOrb = XPTemplate ? XP::OrbValue(*XPTemplate) : 0;
}

void Enemy::OnFrame() {
    const Player* player = Player::instance;
    if (!player) return;
    if (transform().position().y < FALLEN_OUT_HEIGHT) {
        // Destroyed directly, not through Die: no EnemyDeath is raised, no XP drops and no kill is
        // signalled. The destroy wall does the same.
        engine::Destroy(&gameObject());
        return;
    }
    Vector3 playerPosition = player->transform().position();
    if (enemyState == EnemyState::PlayerSpotted) Turn(playerPosition);

    // Both switches are one-way: nothing hides an enemy or lifts it again.
    float ahead = transform().position().z - playerPosition.z;
    // An enemy 65 units ahead only gets gravity; at 59 it is drawn, starts to move and can be
    // hurt.
    if (ahead < VISIBLE_DISTANCE) {
        // A cleared enemy that comes into range still becomes visible in the logical sense, so it
        // walks and takes damage, but its renderers stay off.
        if (!isVisible && !cleared) SetDrawn(transform(), true);
        isVisible = true;
    } else if (ahead < GRAVITY_DISTANCE) {
        if (rb) rb->useGravity = true;
    }

    // The timer runs only once KeepStation has set startShooting, so the first shot comes a full
    // interval after the shooter reaches its station. It pauses while the player is dead.
    if (isShooter && startShooting && player->isAlive) {
        timer += engine::Time::deltaTime();
        if (timer >= FIRE_INTERVAL) {
            Shoot();
            timer = 0;
        }
    }
}

void Enemy::ClearFromView(float duration) {
    if (cleared) return;
    cleared = true;
    engine::Transform* model = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // The enemy may be destroyed before the shrink ends, so the callback holds a reference it can
    // test instead of a bare pointer.
    engine::Ref<Enemy> self(this);
    auto hide = [self] {
        if (self) SetDrawn(self->transform(), false);
    };
    // With no model, or an enemy not yet drawn, there is nothing to shrink.
    if (!model || !isVisible) {
        hide();
        return;
    }
    // Shrinks the model and not the root, because a hit during the tween sets the root's scale
    // again.
    Tween::Scale(*model, Vector3::zero(), duration).SetEase(engine::Ease::InCubic).OnComplete(hide);
}

void Enemy::Turn(Vector3 playerPosition) {
    Vector3 position = transform().position();
    // The height difference is left out, so the enemy turns without tilting up or down.
    Vector3 toPlayer{playerPosition.x - position.x, 0, playerPosition.z - position.z};
    Vector3 target = engine::Quaternion::LookRotation(toPlayer).eulerAngles();
    // Shooters turn with a restless, newly drawn lag every frame.
    float smoothTime = isShooter ? engine::Random::Range(0.5f, 0.8f) : 0.4f;
    // mVelocity carries the damping's state from one frame to the next and must not be reset or
    // shared between enemies.
    transform().SetEulerAngles(
        engine::Mathf::SmoothDamp(transform().eulerAngles(), target, mVelocity, smoothTime, engine::Time::deltaTime()));
}

void Enemy::OnPhysicsStep() {
    if (!isVisible) return;
    if (isShooter) {
        if (const Player* player = Player::instance) KeepStation(player->transform().position());
    } else {
        Walk();
    }
}

void Enemy::Walk() {
    float yaw = transform().rotation().eulerY() * engine::Mathf::Deg2Rad;
    // Facing straight along z adds nothing. At a yaw of 150 degrees the sine is 0.5, which adds
    // 1.25 to a speed of 5.
    additionalChaseSpeed = std::fabs(std::sin(yaw)) * CHASE_SPEED_MULTIPLIER;
    Vector3 walk = ForwardOrZero(transform()) * movementMultiplier * (speed + additionalChaseSpeed);
    PhysicsUtils::AddForceToReachVelocity(rb.get(), walk, DEFAULT_ACCELERATION, ForceMode::Force);
    // A tenth of the push becomes the target velocity: a force of 50 along x aims for 5 units/s
    // and fades with the recovery tween.
    Vector3 push{additionalForce.x * 0.1f, 0, additionalForce.y * 0.1f};
    PhysicsUtils::AddForceToReachVelocity(rb.get(), push, DEFAULT_ACCELERATION, ForceMode::Acceleration);
}

void Enemy::KeepStation(Vector3 playerPosition) {
    Vector3 position = transform().position();
    if (position.z - playerPosition.z > playerZOffset) {
        // Only Walk changes additionalChaseSpeed, so for a shooter it stays 0 and the usual
        // approach is 5 x 1.5 = 7.5 units/s.
        Vector3 approach =
            Vector3(0, 0, -1) * movementMultiplier * (speed + additionalChaseSpeed) * SHOOTER_APPROACH_FACTOR;
        PhysicsUtils::AddForceToReachVelocity(rb.get(), approach, DEFAULT_ACCELERATION, ForceMode::Force);
        return;
    }
    // Held there: no approach speed left to carry it past its station.
    transform().SetPosition({position.x, position.y, playerPosition.z + playerZOffset});
    if (rb) rb->SetVelocity({rb->velocity().x, rb->velocity().y, 0});
    if (animator) animator->SetFloat("AnimSpeed", -1);
    startShooting = true;
}

void Enemy::Shoot() {
    if (!projectile) return;
    Vector3 forward = transform().forward();
    // Looked up again only when the held reference is empty.
    if (!projectiles) projectiles = engine::GameObject::Find("Projectiles");
    engine::Transform* parent = projectiles ? &projectiles->transform() : nullptr;
    engine::GameObject* bullet = engine::Instantiate(projectile, transform().position() + Vector3(0, 2, 0) + forward,
                                                     engine::Quaternion::LookRotation(forward), parent);
    if (!bullet) return;
    // At most 0.1 sideways against 1 forward, which is a little under 6 degrees to either side.
    float spread = engine::Random::Range(-0.1f, 0.1f);
    if (auto* flight = bullet->GetComponent<EnemyProjectile>()) {
        flight->SetDir(transform().TransformDirection({spread, 0, 1}));
        flight->SetFromEnemy(gameObject().name());
    }
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name();
    if (name == "ChaseTriggerWall") {
        enemyState = EnemyState::PlayerSpotted;
    } else if (name == "DecreaseSpeedWall") {
        // OnFrame turns only a PlayerSpotted enemy, so from here on it keeps its last heading.
        enemyState = EnemyState::PlayerPassed;
        Tween::To(
            this, [this] { return speed; }, [this](float v) { speed = v; }, SLOW_SPEED, 5)
            .SetId(TweenId(SLOW_DOWN));
    } else if (name == "DestroyWall") {
        engine::Destroy(&gameObject());
    }
}

void Enemy::TakeDamage(float damage, bool giveXP) {
    if (!isVisible || isDead) return;
    hp -= damage;
    // Built before Die so that both outcomes report the same hit, with the position where it
    // happened.
    const Framework::EnemyHit hit{&gameObject(), transform().position(), damage, isShooter};
    if (hp <= 0) {
        Die();
        // The derived amount uses maxHp, not a value given through SetHp, and drops the fraction:
        // 2.5 hit points give 12 XP.
        if (giveXP) GiveXP(xp == -1 ? static_cast<int>(maxHp * HP_TO_XP) : xp);
        Framework::Level::signals().EnemyKilled(hit);
        return;
    }
    // The scale ends halfway to the minimum: from 2 it is 1.75 at half the hit points and nears
    // 1.5 towards none. An enemy that starts at 1 keeps its size.
    float middle = (initialScale + MIN_ENEMY_SCALE) / 2;
    float s = middle + (initialScale - middle) * (hp / maxHp);
    transform().SetLocalScale(Vector3::one() * s);
    Flash();
    // A hit of zero damage still flashes but is not reported as hurt.
    if (damage > 0) Framework::Level::signals().EnemyHurt(hit);
}

void Enemy::TakeDamage(float damage, Vector3, bool giveXP) { TakeDamage(damage, giveXP); }

void Enemy::Flash() {
    engine::SkinnedMeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    engine::Color flash{FLASH_VALUE, FLASH_VALUE, FLASH_VALUE, 1};
    // Stops the colour tween of an earlier hit, so two of them never pull the same material in
    // different directions.
    Tween::Kill(&renderer->material());
    // The recolour tween ends with the renderer, so it never outlives it.
    engine::RenderTween::MaterialColor(*renderer, flash, FLASH_DURATION)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, renderer] {
            // Worked out when the flash ends, from the hit points left at that moment.
            engine::Color health = ColorUtils::Blend(hp / maxHp, minScaleColor, initialMaterialColor);
            engine::RenderTween::MaterialColor(*renderer, health, RECOLOUR_DURATION).SetEase(engine::Ease::Linear);
        });
}

void Enemy::Die() {
    // Set before the event goes out, so a listener that hurts this enemy again is turned away at
    // the top of TakeDamage.
    isDead = true;
    Tween::Kill(&transform());
    if (rb) Tween::Kill(rb.get());
    if (meshRenderer) Tween::Kill(meshRenderer.get());
    // These tweens write into this enemy's fields through a plain pointer, so they are stopped
    // before it goes.
    for (char suffix : {WALK_RECOVERY, PUSH_RECOVERY, SLOW_DOWN}) Tween::KillById(TweenId(suffix));
    if (auto* events = Framework::GameEvents::instance) events->EnemyDeath(isShooter);
    engine::Destroy(&gameObject());
}

void Enemy::GiveXP(int amount) {
    if (!XPTemplate || xpPerOrb <= 0) return;
    // Whole orbs only: 12 XP with orbs worth 5 drops two, and the remaining 2 are lost. Less than
    // one orb's worth drops nothing.
    int count = amount / xpPerOrb;
    if (count < 1) return;
    // The scatter grows with the square root of the amount: 100 XP gives 5, 400 gives 10.
    float radius = std::sqrt(static_cast<float>(amount)) * 0.5f;
    engine::GameObject* container = engine::GameObject::Find("XPs");
    engine::Transform* parent = container ? &container->transform() : nullptr;
    Vector3 at = transform().position() + Vector3(0, 2, 0);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* orb = engine::Instantiate(XPTemplate, at, engine::Quaternion::identity(), parent);
        if (!orb) return;
        if (auto* body = orb->GetComponent<engine::Rigidbody>())
            body->AddForce(Vector3(0, 8, 0) + DVector3::RandomVectorOnSphere(Vector3::zero(), radius),
                           ForceMode::Impulse);
    }
}

void Enemy::Knockback(Vector2 force, float recoveryAcc) {
    Tween::KillById(TweenId(WALK_RECOVERY));
    Tween::KillById(TweenId(PUSH_RECOVERY));
    additionalForce = force;
    // Walking stops at once and returns as the push fades, both over the same time: a force of 50
    // at 250 takes 0.2 s.
    movementMultiplier = 0;
    if (rb) rb->mass = KNOCKBACK_MASS;
    float duration = force.magnitude() / recoveryAcc;
    Tween::To(
        this, [this] { return movementMultiplier; }, [this](float v) { movementMultiplier = v; }, 1, duration)
        .SetId(TweenId(WALK_RECOVERY));
    Tween::To(
        this, [this] { return additionalForce; }, [this](Vector2 v) { additionalForce = v; }, Vector2::zero(), duration)
        .SetId(TweenId(PUSH_RECOVERY))
        .OnComplete([this] {
            // Only a push that runs to its end restores the mass; a newer knockback sets the heavy
            // mass again and takes over restoring it.
            if (rb) rb->mass = 1;
        });
}

void Enemy::Knockback(Vector3 force, float recoveryAcc) { Knockback(Vector2(force.x, force.z), recoveryAcc); }

void Enemy::Deflect(float intensity, float duration) {
    const std::string& name = gameObject().name();
    Tween::KillById(name);
    // An intensity of 0.4 leaves 3 units/s, 1 stops the enemy, and anything above 1 makes the
    // speed negative, so it moves backwards until it recovers.
    speed = (1 - intensity) * DEFAULT_SPEED;
    Tween::To(
        this, [this] { return speed; }, [this](float v) { speed = v; }, DEFAULT_SPEED, duration)
        .SetId(name);
}

void Enemy::SetHp(float value) {
    if (isHpInitialized) {
        engine::Debug::Log("Hp is already initialized!");
        return;
    }
    // A refused value does not use up the single chance to set hit points. maxHp stays as it was,
    // so scale and colour are still measured against it.
    if (value <= 0) return;
    hp = value;
    isHpInitialized = true;
}

// The last character is always the suffix, so different ids cannot collide: id 12 with '3' gives
// "123".
std::string Enemy::TweenId(char suffix) const { return std::to_string(id) + suffix; }
