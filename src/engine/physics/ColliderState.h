#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
struct BodyState;

/// What the physics world keeps for one registered collider (internal).
struct ColliderState {
    Collider* collider = nullptr;
    uint32_t order = 0;          ///< registration sequence: the order queries and contacts report
    BodyState* owner = nullptr;  ///< the body whose shape includes it; null when static
    uint32_t parentVersion = 0;  ///< its transform's, to notice re-parenting
    uint32_t poseVersion = 0;    ///< a static one's transform's, as last followed
    bool active = false;         ///< enabled on an active object, as last seen
    bool trigger = false;        ///< the trigger flag as last seen
    bool dirty = false;          ///< a static collider waiting to be rebuilt
    bool fast = false;           ///< a body trigger that moved far in the last step
    // Beside the fields above, which every trigger pair's test reads first.
    WorldShape::Bounds worldBounds;  ///< of worldShape: queries test every candidate's
    WorldShape::Bounds sweptBounds;  ///< of swept

    WorldShape localShape;  ///< relative to the owner's pose (static: in the world)
    WorldShape ownShape;    ///< a static one in its object's space: notices size changes
    WorldShape worldShape;  ///< where it is: at the start of a step until the bodies are written back
    WorldShape swept;       ///< the volume a fast trigger passed through in the last step
    WorldShape::Bounds filedBounds;  ///< a trigger's bounds in the broadphase, around worldBounds

    btCollisionShape* shape = nullptr;  ///< shared by every collider of its kind and size
    /// Its own object in the world: static colliders and the triggers of bodies.
    std::unique_ptr<btCollisionObject> object;

    void SetWorldShape(const WorldShape& shape) {
        worldShape = shape;
        worldBounds = shape.bounds();
    }
    void SetSwept(const WorldShape& shape) {
        swept = shape;
        sweptBounds = shape.bounds();
    }
};

}  // namespace engine
