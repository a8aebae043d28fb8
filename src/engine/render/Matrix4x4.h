#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// A 4x4 float matrix, column-major as OpenGL reads it: m[column * 4 + row].
/// Points are columns, so `a * b` applies b first.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// A left-handed perspective projection: view-space +z (forward) maps
    /// into the screen, depth -1 at the near plane and +1 at the far plane.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    /// Maps [left, right] x [bottom, top] to the clip square, depth ignored.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top);
    /// The inverse of a rigid transform (rotation and translation only).
    static Matrix4x4 RigidInverse(Vector3 position, Quaternion rotation);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// The point with w = 1, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// The point with w = 1, ignoring the projective row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    /// The clip-space w of a point (its view depth for a perspective matrix).
    float ClipW(Vector3 p) const;
};

}  // namespace engine
