/*
 * Runs the player from input to movement and from events to levels, bonuses and death. Frames turn
 * drags into speed.x, while physics steps build speed.z and apply the whole speed to the position,
 * only while the player is alive and the state is Playing. Collected XP raises the level and
 * refills the bar; DecreaseHP leads to Die, which stops the player before it fails the level.
 * Guns, shadow, animator and effects are looked up by position or type and are optional, so each
 * use checks for null.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/framework/Level.h"
#include "game/player/CameraHolder.h"
#include "game/player/CircleShadow.h"
#include "game/player/GunRack.h"
#include "game/player/LevelUpSlider.h"
#include "game/player/PlayerLevelText.h"

void Player::Describe(engine::Fields<Player>& f) {
    f.Field("hp", &Player::hp, 1, MAX_HP);
}

using Framework::GameEvents;
using State = Framework::GameManager::FrameworkState;
using engine::Vector3;

namespace {

// Without a manager the state reads as Ready, so the player neither steers nor moves, and Die
// returns at once.
State CurrentState() {
    auto* manager = Framework::GameManager::instance;
    return manager ? manager->State() : State::Ready;
}

template <class T>
T* ComponentOnChild(const engine::Transform& t, int index) {
    return index < t.childCount() ? t.GetChild(index)->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// Level 2 adds (160 + 80) / 3 = 80 for a total of 120; level 3 adds 320 / 3, cut to 106, for 226.
// The totals rise with each level, so the bar's division in OnCollectXP never has a zero divisor.
int Player::LevelUpPoints(int index) {
    if (index < 1) return -1;
    int total = 40;
    for (int i = 2; i <= index; ++i) total += (80 * i + 80) / 3;
    return total;
}

Player::~Player() {
    if (instance == this) instance = nullptr;
}

void Player::OnCreate() {
    instance = this;
    FindParts();
    animator = gameObject().GetComponentInChildren<engine::Animator>();
    // The guns stay paused until a press in OnFrame resumes them.
    if (gunManager) gunManager->StopShooting();
    isAlive = true;
    if (transform().childCount() > 0) {
        engine::Transform& body = *transform().GetChild(0);
        // The screen scale goes on the body, not the root: the level-up animation ends with the
        // root at scale 1 and would wipe it out there.
        body.SetLocalScale(body.localScale() * CameraHolder::ScreenScaleMultiplier());
        if (body.childCount() > 0) bodyCollider = body.GetChild(0)->gameObject().GetComponent<engine::Collider>();
    }
}

void Player::FindParts() {
    circleShadow = gameObject().GetComponent<CircleShadow>();
    levelUpEffect = ComponentOnChild<engine::ParticleSystem>(transform(), 2);
    gunManager = ComponentOnChild<GunRack>(transform(), 1);
}

void Player::OnStart() {
    auto* events = GameEvents::instance;
    if (!events) return;
    events->OnInit.Subscribe(this, &Player::OnInit);
    events->OnWin.Subscribe(this, &Player::OnWin);
    events->OnCollectXP.Subscribe(this, &Player::OnCollectXP);
    events->OnUpgrade.Subscribe(this, &Player::OnUpgrade);
}

void Player::OnDestroy() {
    auto* events = GameEvents::instance;
    if (!events) return;
    events->OnInit.Unsubscribe(this, &Player::OnInit);
    events->OnWin.Unsubscribe(this, &Player::OnWin);
    events->OnCollectXP.Unsubscribe(this, &Player::OnCollectXP);
    events->OnUpgrade.Unsubscribe(this, &Player::OnUpgrade);
}

void Player::OnFrame() {
    // Runs on every press while the player is alive and has not won, so later presses also set the
    // walk trigger and resume the guns.
    if (engine::Input::GetMouseButtonDown(0) && isAlive && !hasFinished) {
        Accelerate();
        if (gunManager) gunManager->ResumeShooting();
    }
    State state = CurrentState();
    if (state == State::Playing) {
        Steer();
    } else if (state == State::Win || state == State::Fail) {
        speed.x = engine::Mathf::SmoothDamp(speed.x, 0, mSpeed, SMOOTHING, engine::Time::deltaTime());
    }
}

void Player::Accelerate() {
    SetAnimationTrigger("Walk");
    isAccelerating = true;
}

void Player::Steer() {
    // The drag steers by how far the finger moved since the last frame, in
    // screen widths, not by where it is: a finger held still lets it drift to a stop.
    float target = 0;
    Vector3 pointer = engine::Input::mousePosition();
    // Starting from the press position makes the first difference zero; otherwise the distance
    // from the last release would count as a drag.
    if (engine::Input::GetMouseButtonDown(0)) lastMousePosition = pointer;
    if (engine::Input::GetMouseButton(0)) {
        target = (pointer.x - lastMousePosition.x) / static_cast<float>(engine::Screen::width());
        lastMousePosition = pointer;
    }
    // A NaN would get into speed.x and stay there, since each smoothing step starts from the
    // previous value.
    if (engine::Input::GetMouseButtonUp(0) || !std::isfinite(target)) target = 0;  // a screen of no width
    // A drag of 10 pixels on a screen 1000 wide is 0.01, giving a target of 20; from 2.5% of the
    // width per frame the limit of 50 applies.
    target = engine::Mathf::Clamp(target * INPUT_BOOST_MULTIPLIER, -MAX_INPUT_VECTOR, MAX_INPUT_VECTOR);
    speed.x = engine::Mathf::SmoothDamp(speed.x, target, mSpeed, SMOOTHING, engine::Time::deltaTime());

    StopAtCorridorEdge();
}

void Player::StopAtCorridorEdge() {
    float x = transform().position().x;
    // Only outward speed is cancelled: at x = 10.2 a speed of 5 becomes 0, but -5 is kept so the
    // player can steer back. The position itself is not clamped.
    if ((x > MAX_X && speed.x > 0) || (x < -MAX_X && speed.x < 0)) speed.x = 0;
}

void Player::OnPhysicsStep() {
    maxSpeed = DEFAULT_SPEED;
    if (isAccelerating) {
        // From rest the speed goes 1, 2, 3 and then 4, which is cut to 3.5, so full speed takes
        // four steps.
        if (speed.z < DEFAULT_SPEED) {
            acceleration = DEFAULT_ACCELERATION * accelerationMultiplier;
            speed.z += acceleration;
        }
        if (speed.z > DEFAULT_SPEED) speed.z = DEFAULT_SPEED;
    } else {
        speed.z = std::max(speed.z - BRAKE_PER_STEP, 0.0f);
    }
    // The edge is checked before each step too: at a low frame rate several
    // steps run between two frames and would carry the player past it.
    StopAtCorridorEdge();
    if (isAlive && CurrentState() == State::Playing)
        transform().SetPosition(transform().position() + speed * engine::Time::fixedDeltaTime());
}

void Player::OnCollectXP(int xp) {
    if (!isAlive) return;
    points += xp;
    // One level per orb: a second threshold crossed waits for the next orb.
    if (points >= LevelUpPoints(level)) {
        // Raised before the notifications, so listeners that ask for the level get the new one.
        ++level;
        if (auto* label = PlayerLevelText::instance) label->UpdateLevelWithEffect(level);
        if (levelUpEffect) levelUpEffect->Play();
        if (auto* events = GameEvents::instance) events->LevelUp();
        Framework::Level::signals().PlayerLevelUp(level, transform().position());
        PlayLevelUpAnimation();
    }
    if (auto* bar = LevelUpSlider::instance) {
        // The bar spans the current level alone: at level 2 with 80 points it shows (80 - 40) /
        // (120 - 40) = 0.5. At level 1 the start is -1, so 0 points show 1/41. After a large orb
        // the ratio can exceed 1, and the slider limits it.
        int start = LevelUpPoints(level - 1);
        bar->UpdateValue(static_cast<float>(points - start) / static_cast<float>(LevelUpPoints(level) - start));
    }
}

void Player::PlayLevelUpAnimation() {
    engine::Transform* t = &transform();
    // The second tween starts from the first one's completion, so growing and shrinking never
    // overlap within one animation. The pointer is captured by value because the local is gone by
    // then.
    engine::Tween::Scale(*t, 1.33f, 0.2f).SetEase(engine::Ease::OutSine).OnComplete([t] {
        engine::Tween::Scale(*t, 1, 0.2f).SetEase(engine::Ease::InSine);
    });
}

void Player::OnUpgrade(const std::string& item) {
    if (item == "Damage") damageMultiplier += 0.1f;
    if (item == "FireRate") fireRateMultiplier += 0.1f;
}

float Player::GetPowerLevel() const {
    float guns = gunManager ? gunManager->GetPowerLevelSum() : 0;
    // Bonuses add up within a kind and multiply across kinds: a sum of 10 with two damage upgrades
    // and one fire-rate upgrade gives 10 * 1.1 * 1.2 = 13.2.
    return guns * fireRateMultiplier * damageMultiplier;
}

void Player::DecreaseHP(int value) {
    hp -= value;
    // Sent before the death check, so listeners see the final hit before the level fails; the
    // count they receive can be below zero.
    if (value > 0) Framework::Level::signals().PlayerHit(hp);
    if (hp <= 0) Die();
}

void Player::Die() {
    if (CurrentState() != State::Playing) return;
    // Cleared before the signals below, so XP collected in response to them is ignored and no
    // later step moves the player.
    isAlive = false;
    SetAnimationTrigger("Die");
    if (gunManager) gunManager->StopShooting();
    speed = Vector3::zero();
    if (auto* bar = LevelUpSlider::instance) bar->SetAlpha(0);
    if (circleShadow) circleShadow->SetShadowAlpha(0);
    Framework::Level::signals().PlayerDeath(transform().position());
    if (auto* events = GameEvents::instance) events->Fail();
    SetBodySolid(false);
}

void Player::OnWin() {
    // isAlive stays true after a win, so this separate flag is what blocks further presses.
    // isAccelerating also stays set and speed.z builds up again; the Playing check in
    // OnPhysicsStep is what holds the player still.
    hasFinished = true;
    SetAnimationTrigger("Win");
    if (circleShadow) circleShadow->SetShadowAlpha(0);
    speed = Vector3::zero();
    if (gunManager) gunManager->StopShooting();
    SetBodySolid(false);
}

void Player::OnInit() {
    points = 0;
    FindParts();
    // Undoes the trigger setting left by Die or OnWin. The collider is the one found in OnCreate,
    // as FindParts does not look it up again.
    SetBodySolid(true);
}

void Player::SetBodySolid(bool solid) {
    // A trigger collider still reports overlaps but no longer blocks other bodies.
    if (bodyCollider) bodyCollider->isTrigger = !solid;
}

void Player::SetAnimationTrigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}
