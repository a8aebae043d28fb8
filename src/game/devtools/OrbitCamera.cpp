/*
 * Keeps the wanted yaw and pitch as two separate rotations, seeded from the camera's starting
 * pose. Move changes and limits them; OnFrame joins them, eases the camera towards the result and
 * places it behind the focus object. The limits are applied only in Move, so a focus object that
 * turns or is swapped takes effect on them at the next Move.
 */
#include "game/devtools/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

void OrbitCamera::Describe(engine::Fields<OrbitCamera>& f) {
    f.Field("_target", &OrbitCamera::_target)
        .Field("_distance", &OrbitCamera::_distance)
        .Field("_damping", &OrbitCamera::_damping);
}

using engine::Quaternion;
using engine::Vector3;

namespace {
/// Degrees between two rotations about the same axis; 0 when they all but agree.
float AngleBetween(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps a rounding
    // excess from making acos return NaN.
    float d = std::min(std::abs(Quaternion::Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0 : 2 * std::acos(d) * engine::Mathf::Rad2Deg;
}

/// Pulls `wanted` back towards `base` so that it lies no more than `limit` degrees away.
void Limit(Quaternion& wanted, Quaternion base, float limit) {
    float angle = AngleBetween(base, wanted);
    // An angle of 60 with a limit of 45 slerps 15 / 60 = 0.25 of the way back, leaving 45.
    if (angle - limit > 0) wanted = Quaternion::Slerp(wanted, base, (angle - limit) / angle);
}
}  // namespace

void OrbitCamera::OnCreate() {
    Vector3 e = transform().eulerAngles();
    _pitch = Quaternion::AngleAxis(e.x, Vector3::right());
    _yaw = Quaternion::AngleAxis(e.y, Vector3::up());
}

void OrbitCamera::Move(float yawDelta, float pitchDelta) {
    _yaw = _yaw * Quaternion::AngleAxis(yawDelta, Vector3::up());
    _pitch = _pitch * Quaternion::AngleAxis(pitchDelta, Vector3::right());
    ApplyConstraints();
}

void OrbitCamera::ApplyConstraints() {
    if (!_target) return;
    Vector3 e = _target->transform().eulerAngles();
    Limit(_yaw, Quaternion::AngleAxis(e.y, Vector3::up()), _target->YawLimit());
    Limit(_pitch, Quaternion::AngleAxis(e.x, Vector3::right()), _target->PitchLimit());
}

void OrbitCamera::OnFrame() {
    // Pitch acts first and yaw then turns the result about the world's up axis; the other order
    // would bring in roll.
    _targetRotation = _yaw * _pitch;
    float t = std::clamp(engine::Time::smoothDeltaTime() * _damping, 0.0f, 1.0f);
    Quaternion rotation = Quaternion::Lerp(transform().rotation(), _targetRotation, t);
    transform().SetRotation(rotation);
    // Uses the eased rotation, not the wanted one, so the focus object stays centred while the
    // camera is still turning.
    if (_target) transform().SetPosition(_target->transform().position() + rotation * Vector3{0, 0, -_distance});
}
