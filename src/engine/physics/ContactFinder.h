#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionWorld;

namespace engine {

struct ColliderState;

/// One pair of colliders touching in this step; `a` was registered first.
struct FoundContact {
    uint64_t key = 0;  ///< the two registration orders, `a`'s in the high half
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    uint32_t firstPoint = 0, pointCount = 0;  ///< solid contacts: points, normals from b towards a
};

/// Collects the colliders that touch in a Bullet step.
class ContactFinder {
public:
    /// Solid contacts, from Bullet's manifolds.
    static void FindSolid(btCollisionWorld& world, std::vector<FoundContact>& found, std::vector<ContactPoint>& points);
    /// Trigger overlaps where the step left the colliders, by exact tests on
    /// the broadphase's pairs (Bullet never runs its narrowphase on
    /// triggers). A trigger that moved far in the step is tested along its
    /// whole path, so it cannot pass through anything between two steps.
    static void FindTriggers(btCollisionWorld& world, std::vector<FoundContact>& found);
};

}  // namespace engine
