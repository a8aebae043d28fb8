#pragma once

#include "engine/physics/OnePointAlgorithm.h"

namespace engine {

/// Bullet's contact between a capsule and a box, found in closed form (the
/// walkers on the ground tiles): the point of the capsule's segment nearest
/// the box, then the box's point nearest it.
class CapsuleBoxAlgorithm : public OnePointAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped)
        : OnePointAlgorithm(ci, body0, body1, swapped) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
};

}  // namespace engine
