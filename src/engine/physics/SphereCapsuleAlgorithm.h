#pragma once

#include "engine/physics/OnePointAlgorithm.h"

namespace engine {

/// Bullet's contact between a sphere and a capsule, found in closed form
/// (the XP orbs against the walkers and the player): the point of the
/// capsule's segment nearest the sphere's centre. Bullet's general path
/// runs EPA for an orb deep in a capsule, the longest steps of a level.
class SphereCapsuleAlgorithm : public OnePointAlgorithm {
public:
    SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool swapped)
        : OnePointAlgorithm(ci, body0, body1, swapped) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
};

}  // namespace engine
