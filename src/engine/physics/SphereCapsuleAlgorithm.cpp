/*
 * Reports one contact between a sphere and a capsule with no iteration. It measures from the
 * nearest point of the capsule's segment to the sphere's centre and hands normal, surface point
 * and signed distance to Report. The casts rely on First and Second returning the sphere and then
 * the capsule.
 */
#include "engine/physics/SphereCapsuleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {

void SphereCapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                              btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = First(body0, body1);
    const btCollisionObjectWrapper* capsuleWrap = Second(body0, body1);
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());

    // Both shapes' margins are their radii: the radii are the whole surface.
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    btVector3 centre = sphereWrap->getWorldTransform().getOrigin();
    btVector3 half = capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    btVector3 a = capsulePose.getOrigin() - half;
    btVector3 d = half * 2;
    btScalar length2 = d.length2();
    // A capsule of zero half height has no direction to project on; t = 0 then avoids dividing
    // zero by zero and leaves a plain sphere.
    btScalar t = length2 > 0 ? std::clamp((centre - a).dot(d) / length2, btScalar(0), btScalar(1)) : 0;
    btVector3 onSegment = a + d * t;

    btVector3 normal = centre - onSegment;
    btScalar gap = normal.length();
    if (gap > SIMD_EPSILON)
        normal /= gap;
    else  // the centre on the axis: out sideways, across the capsule
        normal = capsulePose.getBasis().getColumn((capsule->getUpAxis() + 2) % 3);
    btScalar radius = capsule->getRadius();
    // The normal points from the capsule to the sphere, and a negative distance means overlap: a
    // gap of 0.6 with radii 0.5 and 0.25 gives -0.15.
    Report(result, normal, onSegment + normal * radius, gap - radius - sphere->getRadius());
}

}  // namespace engine
