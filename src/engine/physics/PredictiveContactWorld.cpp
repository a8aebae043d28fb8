#include "engine/physics/PredictiveContactWorld.h"

#include <algorithm>

namespace engine {

namespace {

/// Whether a sphere already overlaps a sphere or a capsule (the shapes whose
/// distance is closed form); anything else is swept as Bullet does.
bool Overlaps(const btVector3& centre, btScalar radius, const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    btVector3 nearest;
    btScalar reach;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            nearest = pose.getOrigin();
            reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 half = pose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
            btScalar t = (centre - pose.getOrigin()).dot(half) / std::max(half.length2(), SIMD_EPSILON);
            nearest = pose.getOrigin() + half * std::clamp(t, btScalar(-1), btScalar(1));
            reach = radius + capsule->getRadius();
            break;
        }
        default: return false;
    }
    return centre.distance2(nearest) < reach * reach;
}

/// The closest hit of a body's swept sphere, with Bullet's filters: not the
/// body itself, only pairs that collide and respond, no hit the motion leaves
/// or barely enters. What the sphere starts in is left out before any
/// narrowphase work, where the cost would be.
class SweepResult : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepResult(btRigidBody& body, const btVector3& to, btScalar radius, btCollisionWorld& world)
        : ClosestConvexResultCallback(body.getWorldTransform().getOrigin(), to),
          body_(body),
          radius_(radius),
          pairs_(*world.getBroadphase()->getOverlappingPairCache()),
          dispatcher_(*world.getDispatcher()),
          allowedPenetration_(world.getDispatchInfo().m_allowedCcdPenetration) {
        m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
        m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &body_ || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (pairs_.getOverlapFilterCallback() && !pairs_.needsBroadphaseCollision(proxy, body_.getBroadphaseHandle()))
            return false;
        return dispatcher_.needsCollision(&body_, other) && dispatcher_.needsResponse(&body_, other) &&
               !Overlaps(m_convexFromWorld, radius_, *other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btRigidBody& body_;
    btScalar radius_;
    btOverlappingPairCache& pairs_;
    btDispatcher& dispatcher_;
    btScalar allowedPenetration_;
};

}  // namespace

void PredictiveContactWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (body.isActive() && !body.isStaticOrKinematicObject()) Sweep(body, timeStep);
    }
}

void PredictiveContactWorld::Sweep(btRigidBody& body, btScalar timeStep) {
    const btTransform& from = body.getWorldTransform();
    // Where the step will carry the body's centre, as Bullet integrates it; the
    // sweep keeps the body's rotation, so its turn is never worked out.
    btVector3 to = from.getOrigin() + body.getLinearVelocity() * timeStep;
    btScalar threshold = body.getCcdSquareMotionThreshold();
    btScalar motion = (to - from.getOrigin()).length2();
    if (!getDispatchInfo().m_useContinuous || threshold == 0 || threshold >= motion ||
        !body.getCollisionShape()->isConvex())
        return;

    btSphereShape sphere(body.getCcdSweptSphereRadius());
    SweepResult hit(body, to, sphere.getRadius(), *this);
    convexSweepTest(&sphere, from, btTransform(from.getBasis(), to), hit);
    if (!hit.hasHit() || hit.m_closestHitFraction >= 1) return;

    // A contact at the point of impact, its distance the gap still to close.
    btVector3 travel = (to - from.getOrigin()) * hit.m_closestHitFraction;
    btVector3 impact = from.getOrigin() + travel;
    const btCollisionObject* other = hit.m_hitCollisionObject;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, other);
    m_predictiveManifolds.push_back(manifold);
    btManifoldPoint point(btVector3(0, 0, 0), other->getWorldTransform().invXform(impact), hit.m_hitNormalWorld,
                          travel.dot(-hit.m_hitNormalWorld));
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, other);
    added.m_positionWorldOnA = from.getOrigin();
    added.m_positionWorldOnB = impact;
}

}  // namespace engine
