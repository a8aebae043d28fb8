/*
 * Keeps a list of registered cameras, picks the main one from it, and converts between world,
 * viewport and screen positions. State builds the view and projection from the object's transform,
 * and the two world-to-picture methods go through it. ViewportToWorldPoint computes the reverse
 * directly, so its field of view clamp and eye offset have to match those in State.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

void Camera::Describe(Fields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fog", &Camera::fog)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("skyColor", &Camera::skyColor)
        .Field("hazeHeight", &Camera::hazeHeight)
        .Field("hazeStrength", &Camera::hazeStrength);
}

void Camera::OnCreate() {
    // A repeated OnCreate must not list the camera twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Camera::OnDestroy() { Unregister(); }

// Covers a camera deleted without OnDestroy, which would leave a dangling pointer in all_; erasing
// a second time does nothing.
Camera::~Camera() { Unregister(); }

void Camera::Unregister() { std::erase(all_, this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : all_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Kept as the fallback while the search for the tag goes on.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Screen::aspect(); }

CameraState Camera::State() const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 position = t.position() + rotation * viewOffset;
    CameraState s;
    s.view = Matrix4x4::RigidInverse(position, rotation);
    float nearPlane = std::max(nearClipPlane, 0.001f);
    const float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f);
    // The far plane is pushed at least 0.01 beyond the near one to keep the depth range from being
    // empty: near 0 and far 0 become 0.001 and 0.011.
    s.projection = Matrix4x4::Perspective(fov, aspect(), nearPlane, std::max(farClipPlane, nearPlane + 0.01f));
    s.tanHalfFov = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    s.aspect = aspect();
    s.forward = rotation * Vector3::forward();
    s.sky = skyColor;
    s.position = position;
    s.right = rotation * Vector3::right();
    s.up = rotation * Vector3::up();
    s.background = backgroundColor;
    return s;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    CameraState s = State();
    Matrix4x4 vp = s.projection * s.view;
    Vector3 ndc = vp.MultiplyPoint(world);
    // Depth is taken in view space because ndc.z is not linear in distance.
    float depth = s.view.MultiplyPoint3x4(world).z;
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    // With a field of view of 60 and a z of 10, halfHeight is about 5.77, so a viewport y of 1
    // lies 5.77 above the view's centre.
    float halfHeight = std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f) * viewport.z;
    float halfWidth = halfHeight * aspect();
    Vector3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
    return t.position() + t.rotation() * (local + viewOffset);
}

}  // namespace engine
