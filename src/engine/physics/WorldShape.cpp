/*
 * Answers overlap, ray and closest-point questions about spheres, capsules and oriented boxes with
 * closed-form geometry. The factories store a sphere as a capsule whose two segment ends meet, so
 * the queries have only two cases: a segment with a radius, or a box. Overlaps picks its routine
 * by the pair of kinds: segment to segment, segment to box, or separating axes for two boxes.
 * Segment, ray and point queries against a rotated box first move their input into the box's
 * frame, where its faces are axis-aligned. The distance helpers return squares, which callers
 * compare with a squared radius to spare a root.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Projects p onto the line and clamps to the ends: with a = (0,0,0), b = (4,0,0) and p = (6,3,0),
// t is 24/16 = 1.5, clamped to 1, which gives b.
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A sphere's segment has no length, so this return also keeps the division below from being
    // 0/0.
    if (len2 <= kEpsilon * kEpsilon) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

/// Squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    // Here a and e are squared lengths; a segment that fails the test is treated as a point,
    // because its length is a divisor further down.
    if (a <= kEpsilon && e <= kEpsilon) return r.sqrMagnitude();
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // A denom near zero means parallel segments, where many pairs are equally close.
            // Starting from s = 0 is enough, since t is solved from it and s is solved again if t
            // leaves its range.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The point of the second line nearest to the chosen point of the first. When it falls
            // past an end, t is pinned there and s must be recomputed for that end, or the pair
            // would no longer be the closest.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// The result is exactly 0 inside the box and on its surface, which Raycast relies on to recognise
// a ray that starts there.
float PointBoxDistanceSq(Vector3 p, Vector3 h) {
    // Signed distance past the nearer face: with e = 2, v = 5 gives 3, v = -5 gives -3 and v = 1
    // gives 0.
    auto excess = [](float v, float e) { return v > e ? v - e : (v < -e ? v + e : 0.0f); };
    float dx = excess(p.x, h.x), dy = excess(p.y, h.y), dz = excess(p.z, h.z);
    return dx * dx + dy * dy + dz * dz;
}

/// Squared distance between the segment p-q and the box of half extents h
/// around the origin, all in the box's frame. The distance along the segment
/// is convex and quadratic between the points where a coordinate crosses a
/// face plane, so the exact minimum is among the vertices of those pieces.
float SegmentBoxDistanceSq(Vector3 p, Vector3 q, Vector3 h) {
    Vector3 d = q - p;
    // Room for the two ends plus two face crossings on each of three axes.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        float di = Get(d, i);
        // A segment that barely moves along this axis has no useful crossing, and dividing by di
        // would blow up.
        if (std::fabs(di) <= kEpsilon) continue;
        for (float face : {Get(h, i), -Get(h, i)}) {
            float t = (face - Get(p, i)) / di;
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    float best = PointBoxDistanceSq(p, h);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = cuts[k], t1 = cuts[k + 1];
        // No coordinate crosses a face inside a piece, so the midpoint tells for the whole piece
        // which faces it lies beyond.
        float mid = (t0 + t1) * 0.5f;
        // On this piece each coordinate is either inside its slab or beyond
        // one fixed face: a sum of squares A t^2 + B t + C.
        double A = 0, B = 0;
        for (int i = 0; i < 3; ++i) {
            float pi = Get(p, i), di = Get(d, i), hi = Get(h, i);
            float x = pi + mid * di;
            if (x > hi || x < -hi) {
                // From expanding (offset + t * di) squared; the constant C is dropped because it
                // does not move the minimum.
                double offset = x > hi ? pi - hi : pi + hi;
                A += double(di) * di;
                B += 2.0 * di * offset;
            }
        }
        // The parabola's lowest point, held inside the piece. A is 0 when the distance is constant
        // here, so t0 serves as well as any other point. For p = (-2,3,0), q = (2,3,0) and h =
        // (1,1,1), the first piece has A = 16 and B = -8, so t = 0.25 and the squared distance is
        // 4.
        float t = A > 0 ? std::clamp(static_cast<float>(-B / (2 * A)), t0, t1) : t0;
        best = std::min(best, PointBoxDistanceSq(p + d * t, h));
    }
    return best;
}

// A box as centre c, unit axes u in world space and half extents e along those axes.
struct Obb {
    Vector3 c, u[3], e;
};

Obb MakeObb(Vector3 c, Quaternion q, Vector3 e) {
    return {c, {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()}, e};
}

/// Separating-axis test of two oriented boxes (the 15 candidate axes).
bool ObbOverlap(const Obb& a, const Obb& b) {
    // Two nearly parallel edges have a cross product near zero, so both sides of the edge tests
    // shrink towards zero and rounding could report a false gap. The margin tips such cases
    // towards overlap.
    constexpr float eps = 1e-5f;
    float R[3][3], AbsR[3][3];
    float ea[3] = {a.e.x, a.e.y, a.e.z}, eb[3] = {b.e.x, b.e.y, b.e.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes in a's frame, so the tests below need no further vector work.
            R[i][j] = Vector3::Dot(a.u[i], b.u[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    Vector3 tw = b.c - a.c;
    float t[3] = {Vector3::Dot(tw, a.u[0]), Vector3::Dot(tw, a.u[1]), Vector3::Dot(tw, a.u[2])};
    // The face axes of a: the boxes are apart if the centre offset exceeds the sum of both
    // half-widths along the axis. The strict comparison lets touching boxes overlap.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The nine axes a.u[i] x b.u[j]. They are not normalised, which is harmless because both sides
    // of the comparison scale by the same length.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Needs a unit d, since the quadratic's leading term is taken as 1. From o = (0,0,-5) along +z to
// a unit sphere at the origin, b = -5, cc = 24 and disc = 1, so t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    // The origin is outside and the ray heads away from the centre.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.kind_ = Kind::Sphere;
    s.center_ = s.a_ = s.b_ = center;
    s.radius_ = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.kind_ = Kind::Capsule;
    s.a_ = a;
    s.b_ = b;
    s.center_ = (a + b) * 0.5f;
    s.radius_ = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape s;
    s.kind_ = Kind::Box;
    s.center_ = s.a_ = s.b_ = center;
    s.rotation_ = rotation;
    // Negative extents would turn the ranges from -h to h inside out, and std::clamp requires
    // ordered bounds.
    s.halfExtents_ = Abs(halfExtents);
    return s;
}

float WorldShape::innerRadius() const {
    if (kind_ != Kind::Box) return radius_;
    return std::min({halfExtents_.x, halfExtents_.y, halfExtents_.z});
}

// The segment length matters for capsules only; it is zero for the other kinds, whose ends
// coincide.
bool WorldShape::SameSize(const WorldShape& o) const {
    return kind_ == o.kind_ && radius_ == o.radius_ && halfExtents_ == o.halfExtents_ &&
           segmentHalfLength() == o.segmentHalfLength();
}

WorldShape::Bounds WorldShape::bounds() const {
    if (kind_ == Kind::Box) {
        Obb o = MakeObb(center_, rotation_, halfExtents_);
        // Each axis adds its reach in x, y and z. Half extents (1,2,3) turned 90 degrees about z
        // give (2,1,3).
        Vector3 ext = Abs(o.u[0]) * halfExtents_.x + Abs(o.u[1]) * halfExtents_.y + Abs(o.u[2]) * halfExtents_.z;
        return {center_ - ext, center_ + ext};
    }
    Vector3 r{radius_, radius_, radius_};
    return {Min(a_, b_) - r, Max(a_, b_) + r};
}

WorldShape WorldShape::Transformed(Vector3 position, Quaternion rotation) const {
    WorldShape s = *this;
    s.center_ = position + rotation * center_;
    // A sphere's or a box's segment ends sit on its centre.
    if (kind_ == Kind::Capsule) {
        s.a_ = position + rotation * a_;
        s.b_ = position + rotation * b_;
    } else {
        s.a_ = s.b_ = s.center_;
    }
    // The new rotation goes on the left so that it acts after the shape's own.
    s.rotation_ = rotation * rotation_;
    return s;
}

WorldShape WorldShape::Swept(Vector3 delta) const {
    Vector3 c = center();
    // A box of half extents (1,2,3) sweeps with radius 1, so the capsule is thinner than the space
    // its corners pass through.
    return Capsule(c, c + delta, innerRadius());
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    // Spheres are capsules with a point for a segment.
    if (kind_ == Kind::Box && o.kind_ == Kind::Box)
        return ObbOverlap(MakeObb(center_, rotation_, halfExtents_), MakeObb(o.center_, o.rotation_, o.halfExtents_));
    // Puts the box on the right-hand side. It recurses once at most, as two boxes were handled
    // above.
    if (kind_ == Kind::Box) return o.Overlaps(*this);
    if (o.kind_ == Kind::Box) {
        Vector3 a = a_ - o.center_, b = b_ - o.center_;
        if (!(o.rotation_ == Quaternion::identity())) {  // query boxes are axis-aligned
            Quaternion inv = Quaternion::Inverse(o.rotation_);
            a = inv * a;
            b = inv * b;
        }
        return SegmentBoxDistanceSq(a, b, o.halfExtents_) <= radius_ * radius_;
    }
    float r = radius_ + o.radius_;
    return SegmentSegmentDistanceSq(a_, b_, o.a_, o.b_) <= r * r;
}

bool WorldShape::Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const {
    float t = 0;
    if (kind_ == Kind::Box) {
        Quaternion inv = Quaternion::Inverse(rotation_);
        Vector3 o = inv * (origin - center_), d = inv * dir;
        if (PointBoxDistanceSq(o, halfExtents_) == 0) return false;
        // The ray is inside the box between its latest entry and its earliest exit over the three
        // pairs of faces.
        float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
        int axis = 0;
        for (int i = 0; i < 3; ++i) {
            float oi = Get(o, i), di = Get(d, i), hi = Get(halfExtents_, i);
            // A ray parallel to these faces either stays between them throughout or misses the
            // box.
            if (std::fabs(di) < 1e-12f) {
                if (oi > hi || oi < -hi) return false;
                continue;
            }
            float t0 = (-hi - oi) / di, t1 = (hi - oi) / di;
            if (t0 > t1) std::swap(t0, t1);
            // The last face pair to be entered is the one hit, so its axis gives the normal. From
            // (-3,0,0) along +x to a box of half extent 1, tEnter is 2 on axis 0.
            if (t0 > tEnter) {
                tEnter = t0;
                axis = i;
            }
            tExit = std::min(tExit, t1);
            if (tEnter > tExit) return false;
        }
        // A negative entry means the box lies behind the origin.
        if (tEnter < 0 || tEnter > maxDistance) return false;
        Vector3 n;
        // The normal points against the ray's travel along that axis.
        float sign = Get(d, axis) > 0 ? -1.0f : 1.0f;
        (axis == 0 ? n.x : (axis == 1 ? n.y : n.z)) = sign;
        distance = tEnter;
        normal = rotation_ * n;
        return true;
    }
    // Spheres and capsules: the first entry into the cylinder or either end sphere.
    if ((ClosestOnSegment(origin, a_, b_) - origin).sqrMagnitude() <= radius_ * radius_) return false;
    float best = Mathf::Infinity;
    Vector3 bestNormal;
    for (Vector3 end : {a_, b_})
        if (RaySphere(origin, dir, end, radius_, t) && t < best) {
            best = t;
            bestNormal = (origin + dir * t - end).normalized();
        }
    Vector3 ab = b_ - a_;
    float len = ab.magnitude();
    if (len > kEpsilon) {
        Vector3 u = ab / len;
        Vector3 m = origin - a_;
        // Dropping the parts along the axis leaves a ray against a circle in the plane across it.
        Vector3 dPerp = dir - u * Vector3::Dot(dir, u), mPerp = m - u * Vector3::Dot(m, u);
        float A = dPerp.sqrMagnitude(), B = 2 * Vector3::Dot(mPerp, dPerp),
              C = mPerp.sqrMagnitude() - radius_ * radius_;
        float disc = B * B - 4 * A * C;
        // A ray along the axis can enter only through an end sphere, and A would be a zero
        // divisor.
        if (A > kEpsilon && disc >= 0) {
            t = (-B - std::sqrt(disc)) / (2 * A);
            float s = Vector3::Dot(m + dir * t, u);
            // The quadratic describes an endless cylinder, so hits beyond the segment are left to
            // the end spheres.
            if (t >= 0 && s >= 0 && s <= len && t < best) {
                best = t;
                bestNormal = (mPerp + dPerp * t).normalized();
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

Vector3 WorldShape::ClosestPoint(Vector3 p) const {
    if (kind_ == Kind::Box) {
        Quaternion inv = Quaternion::Inverse(rotation_);
        Vector3 local = inv * (p - center_);
        Vector3 h = halfExtents_;
        Vector3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
        return center_ + rotation_ * clamped;
    }
    Vector3 s = ClosestOnSegment(p, a_, b_);
    Vector3 d = p - s;
    float len = d.magnitude();
    // Past the first test len is greater than a radius that is not negative, so the division
    // cannot be by zero. With radius 1 and len 4, the result lies a quarter of the way from s to
    // p.
    return len <= radius_ ? p : s + d * (radius_ / len);
}

}  // namespace engine
