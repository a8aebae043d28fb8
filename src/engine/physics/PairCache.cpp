#include "engine/physics/PairCache.h"

#include <algorithm>

namespace engine {

void PairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                           const btDispatcherInfo& info) {
    if (&info != narrowphase_ || !info.m_deterministicOverlappingPairs) {
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    solid_.clear();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        if (IsTriggerPair(p)) continue;
        // Bullet's deterministic order: by the proxies' ids, highest first.
        auto id = [](const btBroadphaseProxy* proxy) { return static_cast<uint32_t>(proxy->m_uniqueId); };
        solid_.push_back({uint64_t{id(p.m_pProxy0)} << 32 | id(p.m_pProxy1), i});
    }
    std::sort(solid_.begin(), solid_.end(), [](const Entry& x, const Entry& y) { return x.order > y.order; });
    for (size_t i = 0; i < solid_.size();) {
        btBroadphasePair& pair = pairs[solid_[i].index];
        if (callback->processOverlap(pair))
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

// Removing an object first cleans its pairs, then removes them: in Bullet,
// each a scan of every pair. The cleaning scan keeps where the pairs stand,
// and the removal that follows (nothing changed in between) takes them from
// there in the order Bullet's scan would.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    held_.clear();
    for (int i = 0; i < pairs.size(); ++i) {
        if (pairs[i].m_pProxy0 != proxy && pairs[i].m_pProxy1 != proxy) continue;
        cleanOverlappingPair(pairs[i], dispatcher);
        held_.push_back(i);
    }
    heldProxy_ = proxy;
    heldAt_ = changes_;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!Holds(proxy)) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    heldProxy_ = nullptr;
    // Bullet's scan moves the last pair into a removed one's place and looks
    // at that place again: when the last pair is one of these too, it goes
    // next, from there.
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    size_t next = 0, end = held_.size();
    while (next < end) {
        int at = held_[next], last = pairs.size() - 1;
        removeOverlappingPair(pairs[at].m_pProxy0, pairs[at].m_pProxy1, dispatcher);
        if (held_[end - 1] == last)
            --end;  // now at `at` (or gone, when it was the one removed)
        else
            ++next;
    }
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    ++changes_;
    return btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
    ++changes_;
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

bool PairCache::Holds(const btBroadphaseProxy* proxy) {
    if (proxy != heldProxy_ || changes_ != heldAt_) return false;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int at : held_)
        if (at >= pairs.size() || (pairs[at].m_pProxy0 != proxy && pairs[at].m_pProxy1 != proxy)) return false;
    return true;
}

}  // namespace engine
