#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/CollisionGroups.h"

namespace engine {

/// Bullet's pair cache with two of its passes made lean, each doing what
/// Bullet's own does, in the same order, so every step comes out the same:
/// - the step's narrowphase pass, in Bullet's deterministic order, takes only
///   the pairs that can touch: a pair with a trigger (an object without
///   contact response) in it is one the physics world's near callback skips,
///   and a crowd's shots and orbs make half the pairs;
/// - removing an object scans the pairs once instead of twice.
class PairCache final : public btHashedOverlappingPairCache {
public:
    /// Told by the proxies' collision groups alone, without reading the
    /// objects (a pass over every pair would wait on each).
    static bool IsTriggerPair(const btBroadphasePair& pair) {
        return ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) &
                collision::kTriggerGroups) != 0;
    }

    /// The dispatch info of the world whose narrowphase pass is narrowed.
    void SetNarrowphase(const btDispatcherInfo* info) { narrowphase_ = info; }

    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;

private:
    struct Entry {
        uint64_t order;  // the proxies' ids, the first one's in the high half
        int index;
    };
    /// The places kept by the last cleaning are still `proxy`'s pairs.
    bool Holds(const btBroadphaseProxy* proxy);

    const btDispatcherInfo* narrowphase_ = nullptr;
    std::vector<Entry> solid_;
    std::vector<int> held_;  // where the last cleaned proxy's pairs stand
    const btBroadphaseProxy* heldProxy_ = nullptr;
    uint64_t changes_ = 0, heldAt_ = 0;  // every change to the pairs counts
};

}  // namespace engine
