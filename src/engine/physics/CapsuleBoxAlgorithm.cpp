#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Squared distance from the box (half extents `e`, centred at the origin)
/// to the point `p`; 0 inside.
btScalar DistanceSq(const btVector3& e, const btVector3& p) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar out = std::abs(p[i]) - e[i];
        if (out > 0) sum += out * out;
    }
    return sum;
}

/// The parameter t in [0, 1] of the point a + t d nearest the box. The
/// squared distance is convex in t and quadratic between the values where
/// the point crosses a face plane, so each such piece is solved exactly.
btScalar NearestOnSegment(const btVector3& e, const btVector3& a, const btVector3& d) {
    btScalar ts[8] = {0, 1};  // the ends, then the crossings inside, in order
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar side : {-e[i], e[i]}) {
            btScalar t = (side - a[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            // Inserted in order (0 stays first): at most eight values.
            int k = n++;
            for (; ts[k - 1] > t; --k) ts[k] = ts[k - 1];
            ts[k] = t;
        }
    }
    btScalar best = 0, bestDistance = DistanceSq(e, a);
    for (int k = 0; k + 1 < n; ++k) {
        btScalar lo = ts[k], hi = ts[k + 1], mid = (lo + hi) / 2;
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar x = a[i] + mid * d[i];
            if (std::abs(x) <= e[i]) continue;
            btScalar face = x > 0 ? e[i] : -e[i];
            num += d[i] * (a[i] - face);
            den += d[i] * d[i];
        }
        btScalar t = den > 0 ? std::clamp(-num / den, lo, hi) : lo;
        btScalar distance = DistanceSq(e, a + d * t);
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

/// For a point inside the box: the nearest face's outward normal, the
/// point on it and how deep the point lies under it.
btScalar NearestFace(const btVector3& e, const btVector3& p, btVector3& normal, btVector3& onFace) {
    int axis = 0;
    btScalar depth = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        btScalar d = e[i] - std::abs(p[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    normal.setZero();
    normal[axis] = p[axis] < 0 ? -1 : 1;
    onFace = p;
    onFace[axis] = normal[axis] * e[axis];
    return depth;
}

}  // namespace

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capsuleWrap = First(body0, body1);
    const btCollisionObjectWrapper* boxWrap = Second(body0, body1);
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());

    // In the box's frame: its faces are the planes at plus and minus e.
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    btVector3 e = box->getHalfExtentsWithMargin();
    btVector3 half = capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    btVector3 a = boxPose.invXform(capsulePose.getOrigin() - half);
    btVector3 d = boxPose.getBasis().transpose() * (half * 2);
    btScalar radius = capsule->getRadius();

    btVector3 p = a + d * NearestOnSegment(e, a, d);
    btVector3 onBox(std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()),
                    std::clamp(p.z(), -e.z(), e.z()));
    btVector3 normal = p - onBox;
    btScalar gap = normal.length();
    btScalar distance;
    if (gap > SIMD_EPSILON) {
        normal /= gap;
        distance = gap - radius;
    } else {
        // The segment itself is inside: out through the face nearest its
        // deeper end.
        btVector3 n0, f0, n1, f1;
        btScalar d0 = NearestFace(e, a, n0, f0), d1 = NearestFace(e, a + d, n1, f1);
        bool first = d0 >= d1;
        normal = first ? n0 : n1;
        onBox = first ? f0 : f1;
        distance = -(first ? d0 : d1) - radius;
    }
    Report(result, boxPose.getBasis() * normal, boxPose * onBox, distance);
}

}  // namespace engine
