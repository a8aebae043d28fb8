/*
 * Builds rotations from angles, axes or directions, blends between them and turns them back into
 * Euler angles. Results that may drift from unit length go through normalized(), which also turns
 * a near-zero quaternion into the identity. RotateTowards gets its step from Angle and hands it to
 * Slerp, which falls back on Lerp for close rotations. The two Euler getters share their helpers,
 * so both give the same heading.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

// The half angle goes into the sine and cosine: 90 degrees about y gives (0, 0.707, 0, 0.707). A
// zero axis gives the identity.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Expects perpendicular unit vectors. Each branch divides by its largest component, which keeps s
// well away from zero: a half turn about y has trace -1 and m11 = 1, so s = 4 and q = (0, 1, 0,
// 0).
static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns of the rotation matrix are right, up and forward.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Up is parallel to forward: any perpendicular up will do.
        r = Vector3::Cross(std::abs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
    }
    r = r.normalized();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::abs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Differences below about 0.16 degrees count as zero, which makes RotateTowards land exactly
    // on its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // b and -b are the same rotation; the sign with a non-negative dot gives the shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to d = 1, sin(theta) nears zero and the divisions below would break down.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. Slerp clamps a negative t to 0, so it
    // never turns away.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace {
// The y-x-z decomposition of a normalised rotation, from its matrix entries.
float PitchSine(Quaternion q) { return std::clamp(-2 * (q.y * q.z - q.w * q.x), -1.0f, 1.0f); }
// True within about 0.26 degrees of straight up or down, and for NaN, since the comparison is
// negated.
bool Gimbal(float sx) { return !(std::abs(sx) < 0.99999f); }
float HeadingRadians(Quaternion q, float sx) {
    if (!Gimbal(sx)) return std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    // Here yaw and roll turn about the same axis, so the heading takes the whole turn and
    // eulerAngles sets roll to 0.
    return std::atan2(-(2 * (q.x * q.z - q.w * q.y)), 1 - 2 * (q.y * q.y + q.z * q.z));
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float sx = PitchSine(q);
    float ex = std::asin(sx), ey = HeadingRadians(q, sx);
    float ez = Gimbal(sx) ? 0 : std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    return {Mathf::Angle360(ex * Mathf::Rad2Deg), Mathf::Angle360(ey * Mathf::Rad2Deg),
            Mathf::Angle360(ez * Mathf::Rad2Deg)};
}

float Quaternion::eulerY() const {
    Quaternion q = normalized();
    return Mathf::Angle360(HeadingRadians(q, PitchSine(q)) * Mathf::Rad2Deg);
}

}  // namespace engine
