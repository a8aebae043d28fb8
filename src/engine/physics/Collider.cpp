/*
 * Registers a collider with the current physics world for its lifetime and answers where its
 * volume is and which body it belongs to. Shapes are computed from the transform on each call, so
 * they show moves the physics world has not yet followed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Once registered, the owner recorded in the state decides; the parents are searched only
    // without one.
    if (state_) return state_->owner ? state_->owner->body : nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

GameObject& Collider::bodyObject() const {
    Rigidbody* body = attachedRigidbody();
    return body ? body->gameObject() : gameObject();
}

WorldShape Collider::worldShape() const {
    Transform& t = transform();
    return MakeShape(t.TransformPoint(center), t.rotation(), t.lossyScale());
}

Vector3 Collider::ClosestPoint(Vector3 point) const { return worldShape().ClosestPoint(point); }

void Collider::OnCreate() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Register(*this);
}

void Collider::OnDestroy() {
    if (!state_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Unregister(*this);
}

}  // namespace engine
