/*
 * Builds the affine and projection matrices and applies them to points and directions. The writes
 * to m[] go column by column: 0 to 2, 4 to 6 and 8 to 10 are the axes, 12 to 14 the translation.
 */
#include "engine/render/Matrix4x4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    // Each column is a rotated axis times its own scale, so scaling happens before rotation. The
    // formula needs a unit quaternion; another length would distort the axes.
    r.m[0] = (1 - 2 * (y * y + z * z)) * s.x;
    r.m[1] = (2 * (x * y + z * w)) * s.x;
    r.m[2] = (2 * (x * z - y * w)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (x * y - z * w)) * s.y;
    r.m[5] = (1 - 2 * (x * x + z * z)) * s.y;
    r.m[6] = (2 * (y * z + x * w)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (x * z + y * w)) * s.z;
    r.m[9] = (2 * (y * z - x * w)) * s.z;
    r.m[10] = (1 - 2 * (x * x + y * y)) * s.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // With n = 1 and f = 3 this row is 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w
    // = 3, so depths -1 and 1.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // Copies view z into w, which makes the later divide shrink distant things.
    r.at(3, 2) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t) {
    Matrix4x4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = 1;
    // Shifts the middle of the range to 0: for 0 to 200 the scale is 0.01 and the offset -1, so
    // 200 lands on 1.
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    return o;
}

Matrix4x4 Matrix4x4::RigidInverse(Vector3 p, Quaternion q) {
    Quaternion inv = Quaternion::Inverse(q);
    // Undoing q * v + p means inv * (v - p), hence the translation is turned back as well as
    // negated.
    return TRS(-(inv * p), inv, Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

float Matrix4x4::ClipW(Vector3 p) const { return m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]; }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = ClipW(p);
    // A point with w = 0 has no finite projection, so it is returned undivided.
    return w != 0 ? r / w : r;
}

// Leaves out the translation column, as a direction has no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace engine
