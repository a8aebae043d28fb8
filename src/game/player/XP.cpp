/*
 * OnFrame measures the way to a point above the player, and the state decides whether the orb
 * waits, flies or is done. StartCollecting sets off tweens that change only collectSpeed and yPos;
 * Fly turns these two into a position each frame. Finish reports the XP and destroys the orb once
 * it has shrunk.
 */
#include "game/player/XP.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"

void XP::Describe(engine::Fields<XP>& f) {
    f.Field("xp", &XP::xp, 1, MAX_XP);
}

using engine::Ease;
using engine::Tween;
using engine::Vector3;

int XP::OrbValue(const engine::Template& orbTemplate) {
    const nlohmann::json& data = orbTemplate.data();
    auto components = data.find("components");
    if (components == data.end() || !components->is_array()) return 0;
    for (const auto& component : *components) {
        auto type = component.find("type");
        // The first XP component decides; without an "xp" entry it counts as DEFAULT_XP, that is
        // 10.
        if (type != component.end() && *type == "XP") return component.value("xp", DEFAULT_XP);
    }
    return 0;
}

void XP::OnCreate() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    state = XPState::Idle;
    magnetDistance = INITIAL_MAGNET_DISTANCE;
}

void XP::OnFrame() {
    if (!target) {
        if (Player::instance) target = &Player::instance->gameObject();
        return;
    }
    targetDeltaPosition = target->transform().position() - transform().position() + TARGET_OFFSET;
    currentDistanceFromPlayer = targetDeltaPosition.magnitude();
    switch (state) {
        case XPState::Idle:
            // The distance includes height: an orb level with the player and 50 units away along
            // the ground is about 50.09 from the point 3 above, and still waits.
            if (currentDistanceFromPlayer > magnetDistance) return;
            StartCollecting();
            break;
        case XPState::BeingCollected:
            if (currentDistanceFromPlayer <= COLLECT_DISTANCE) {
                Finish();
                return;
            }
            break;
        case XPState::Collected:
            return;
    }
    Fly();
}

void XP::StartCollecting() {
    state = XPState::BeingCollected;
    // Fly sets the height itself from here on, so gravity must not pull against it.
    if (rb) rb->useGravity = false;
    // Starting from the present height keeps the orb from jumping in its first flying frame.
    yPos = transform().position().y;
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->isTrigger = true;

    // A short hop away from the player, then a rush towards it.
    auto getSpeed = [this] { return collectSpeed; };
    auto setSpeed = [this](float v) { collectSpeed = v; };
    // Both steps write collectSpeed, so the rush starts only when the hop has ended.
    Tween::To(this, getSpeed, setSpeed, -12.5f, 0.05f).SetEase(Ease::OutQuad).OnComplete([this, getSpeed, setSpeed] {
        Tween::To(this, getSpeed, setSpeed, COLLECT_SPEED, 0.35f).SetEase(Ease::InQuad);
    });
    auto getY = [this] { return yPos; };
    auto setY = [this](float v) { yPos = v; };
    Tween::To(this, getY, setY, 3, 0.35f).SetEase(Ease::OutSine).OnComplete([this, getY, setY] {
        Tween::To(this, getY, setY, TARGET_Y_POS, 0.5f).SetEase(Ease::InSine);
    });
}

void XP::Finish() {
    // Set first, because OnFrame goes on running during the 0.1 s of shrinking and would otherwise
    // report the same XP again.
    state = XPState::Collected;
    if (auto* trail = gameObject().GetComponentInChildren<engine::TrailRenderer>()) trail->time = 0;
    if (auto* events = Framework::GameEvents::instance) events->CollectXP(xp);
    engine::GameObject* orb = &gameObject();
    Tween::Scale(transform(), 0, 0.1f).OnComplete([orb] { engine::Destroy(orb); });
}

void XP::Fly() {
    Vector3 flat{targetDeltaPosition.x, 0, targetDeltaPosition.z};
    // Right below or above the target there is no direction to normalise; zero avoids a division
    // by zero and leaves only the height to change.
    Vector3 direction = flat.magnitude() > 0.00001f ? flat / flat.magnitude() : Vector3::zero();
    Vector3 p = transform().position() + direction * collectSpeed * engine::Time::deltaTime();
    p.y = yPos;
    transform().SetPosition(p);
}
