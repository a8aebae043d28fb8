#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;
struct ColliderState;

/// What the physics world keeps for one registered rigid body (internal).
struct BodyState {
    Rigidbody* body = nullptr;
    std::vector<ColliderState*> colliders;  ///< every collider it owns, in registration order
    std::vector<ColliderState*> solids;     ///< those in its shape, in compound order
    std::vector<ColliderState*> triggers;   ///< those with their own trigger object

    std::unique_ptr<btCompoundShape> compound;  ///< when more than one solid collider
    btTransform shapeOffset = btTransform::getIdentity();  ///< object pose to Bullet pose
    std::unique_ptr<btRigidBody> rigid;  ///< none for a free body
    /// Only triggers and not kinematic: it flies by its velocity without a
    /// Bullet body (Bullet would only integrate it: it meets nothing solid).
    bool free = false;
    bool built() const { return rigid || free; }

    bool dirty = true;   ///< to be rebuilt before the next step or query
    bool active = false;  ///< its object active, as last seen (and so in the world)
    bool kinematic = false;
    bool freezeRotation = true;
    float mass = 1;

    Vector3 position;     ///< the object's pose as last read or written
    Quaternion rotation;
    btVector3 stepStart;  ///< Bullet position before the step
    Vector3 velocityBefore;  ///< velocity going into the step
};

}  // namespace engine
