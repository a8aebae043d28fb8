/*
 * Keeps the object at a pose stored relative to a target, recomputing it each late frame instead
 * of parenting. Control passes through three stages on separate late frames: find a target,
 * measure the offsets in MeasureOffsets, then apply them in Follow. The firstInitialized flag
 * separates the last two; SetParent clears it, and so does Disable unless the offsets are to be
 * kept. pos, fw and up carry the measured pose between those two methods.
 */
#include "game/player/Child.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "game/framework/GameManager.h"

void Child::Describe(engine::Fields<Child>& f) {
    f.Field("parent", &Child::parent)
        .Field("enabledFromStart", &Child::enabledFromStart)
        .Field("keepInitialDistance", &Child::keepInitialDistance)
        .Field("freezeXPosition", &Child::freezeXPosition)
        .Field("freezeYPosition", &Child::freezeYPosition)
        .Field("freezeZPosition", &Child::freezeZPosition)
        .Field("freezeRotation", &Child::freezeRotation);
}

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

bool IsLoading() {
    auto* manager = Framework::GameManager::instance;
    return manager && manager->State() == Framework::GameManager::FrameworkState::Loading;
}

}  // namespace

void Child::SetParent(engine::GameObject* target) {
    parent = target;
    firstInitialized = false;
}

void Child::Disable() {
    isEnabled = false;
    if (!keepInitialDistance) firstInitialized = false;
}

void Child::OnCreate() { isEnabled = enabledFromStart; }

void Child::OnLateFrame() {
    if (!IsInitialized() || !isEnabled) {
        if (isEnabled) {
            // SetParent clears firstInitialized, so a target found here is measured on a later
            // late frame, not in this call.
            if (auto* player = engine::GameObject::FindWithTag(DEFAULT_PARENT_TAG)) SetParent(player);
        }
        return;
    }
    if (!firstInitialized) {
        if (IsLoading()) return;
        // With keepInitialDistance the flag is still set below, but pos, fw and up stay as they
        // were.
        if (!keepInitialDistance) MeasureOffsets();
        firstInitialized = true;
        return;
    }
    Follow();
}

void Child::MeasureOffsets() {
    const Transform& target = parent->transform();
    Quaternion toTarget = Quaternion::Inverse(target.rotation());
    pos = target.InverseTransformPoint(transform().position());
    // Directions are turned by the inverse rotation alone, so the target's scale cannot change
    // their length.
    fw = toTarget * transform().forward();
    up = toTarget * transform().up();
}

void Child::Follow() {
    const Transform& target = parent->transform();
    Vector3 desiredPosition = target.TransformPoint(pos);
    Vector3 desiredForward = target.TransformDirection(fw);
    Vector3 desiredUp = target.TransformDirection(up);
    constexpr float kTiny = 1e-10f;
    // A zero vector has no direction to look along. Vectors that were never measured are zero, so
    // the rotation falls back to identity.
    Quaternion desiredRotation = desiredForward.sqrMagnitude() >= kTiny && desiredUp.sqrMagnitude() >= kTiny
                                     ? Quaternion::LookRotation(desiredForward, desiredUp)
                                     : Quaternion::identity();

    Vector3 current = transform().position();
    // Frozen axes are world axes: with x frozen at 2 and a desired x of 5, the object stays at 2
    // while y and z follow.
    transform().SetPosition({freezeXPosition ? current.x : desiredPosition.x,
                             freezeYPosition ? current.y : desiredPosition.y,
                             freezeZPosition ? current.z : desiredPosition.z});
    if (!freezeRotation) transform().SetRotation(desiredRotation);
}
