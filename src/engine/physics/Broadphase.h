#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

/// Bullet's dynamic-tree broadphase with one search made lean: for the pairs
/// of a proxy whose bounds moved beyond its tree leaf (a walker every few
/// steps, a shot or an orb refiled ahead of its path). It finds the same
/// pairs in the same order as Bullet's, so every step comes out the same,
/// but tests both children of a node together: their two reads from memory
/// overlap instead of waiting one after the other.
class Broadphase final : public btDbvtBroadphase {
public:
    explicit Broadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    /// Pairs `leaf` with every leaf of the tree under `root` that it overlaps.
    void PairWith(const btDbvtNode* root, const btDbvtNode* leaf);

    std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine
