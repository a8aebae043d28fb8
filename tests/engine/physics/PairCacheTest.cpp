#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/PairCache.h"

using engine::PairCache;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

/// A broadphase on a pair cache, with the pairs as their proxies' ids.
struct Broadphase {
    explicit Broadphase(std::unique_ptr<btHashedOverlappingPairCache> cache)
        : pairs(std::move(cache)), tree(pairs.get()) {}
    Pairs InOrder() {
        Pairs out;
        btBroadphasePairArray& array = pairs->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) out.emplace_back(array[i].m_pProxy0->getUid(), array[i].m_pProxy1->getUid());
        return out;
    }
    std::unique_ptr<btHashedOverlappingPairCache> pairs;
    btDbvtBroadphase tree;
    std::vector<btBroadphaseProxy*> proxies;
};

/// The pairs a narrowphase pass hands over, of those where both sides respond.
struct Visited : btOverlapCallback {
    Pairs seen;
    bool processOverlap(btBroadphasePair& pair) override {
        auto responds = [](const btBroadphaseProxy* p) {
            return static_cast<const btCollisionObject*>(p->m_clientObject)->hasContactResponse();
        };
        if (responds(pair.m_pProxy0) && responds(pair.m_pProxy1))
            seen.emplace_back(pair.m_pProxy0->getUid(), pair.m_pProxy1->getUid());
        return false;
    }
};

// Ours beside Bullet's own under the same work: a crowd of boxes, a third of
// them triggers, moved about and removed one by one (half of the removals
// cleaned first, as the world removes an object, half not). Every
// narrowphase pass must visit the touching pairs in the same order, and
// every removal must leave the pairs in the same order: a step depends on
// both.
TEST(PairCacheTest, PassesAndRemovalsKeepBulletsOrder) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDispatcherInfo info;
    info.m_deterministicOverlappingPairs = true;
    auto ours = std::make_unique<PairCache>();
    ours->SetNarrowphase(&info);
    Broadphase stock(std::make_unique<btHashedOverlappingPairCache>()), lean(std::move(ours));

    constexpr int kObjects = 150;
    std::vector<btCollisionObject> objects(kObjects);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, 8), size(0.3f, 1.2f);
    auto box = [&](btVector3& min, btVector3& max) {
        btVector3 at(place(random), place(random) / 4, place(random));
        btScalar half = size(random);
        min = at - btVector3(half, half, half);
        max = at + btVector3(half, half, half);
    };
    for (int i = 0; i < kObjects; ++i) {
        if (i % 3 == 0) objects[i].setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        btVector3 min, max;
        box(min, max);
        for (Broadphase* b : {&stock, &lean})
            b->proxies.push_back(b->tree.createProxy(min, max, BOX_SHAPE_PROXYTYPE, &objects[i], 1, -1, &dispatcher));
    }

    std::vector<int> left(kObjects);
    for (int i = 0; i < kObjects; ++i) left[i] = i;
    for (int round = 0; !left.empty(); ++round) {
        for (int moved = 0; moved < 5 && moved < static_cast<int>(left.size()); ++moved) {
            int i = left[random() % left.size()];
            btVector3 min, max;
            box(min, max);
            for (Broadphase* b : {&stock, &lean}) b->tree.setAabb(b->proxies[i], min, max, &dispatcher);
        }
        Visited stockPass, leanPass;
        for (Broadphase* b : {&stock, &lean}) b->tree.calculateOverlappingPairs(&dispatcher);
        stock.pairs->processAllOverlappingPairs(&stockPass, &dispatcher, info);
        lean.pairs->processAllOverlappingPairs(&leanPass, &dispatcher, info);
        ASSERT_EQ(stockPass.seen, leanPass.seen) << "round " << round;

        size_t pick = random() % left.size();
        int gone = left[pick];
        left.erase(left.begin() + static_cast<long>(pick));
        for (Broadphase* b : {&stock, &lean}) {
            if (round % 2 == 0) b->pairs->cleanProxyFromPairs(b->proxies[gone], &dispatcher);
            b->tree.destroyProxy(b->proxies[gone], &dispatcher);
        }
        ASSERT_EQ(stock.InOrder(), lean.InOrder()) << "round " << round;
    }
}

}  // namespace
