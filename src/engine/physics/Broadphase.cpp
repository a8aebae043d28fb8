/*
 * Moves a proxy's bounds within Bullet's two trees, one for still proxies and one for moving ones,
 * and looks for new pairs when its tree leaf had to change. setAabb refits the leaf, then moves
 * the proxy to the current stage's list, and hands the leaf to PairWith once per tree. The search
 * stack is a member, so its memory is reused between searches.
 */
#include "engine/physics/Broadphase.h"

namespace engine {

namespace {

// Bullet's lists of the proxies last moved in each stage.
void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
    // A null links[0] marks the head of the list, so then the list's root itself has to move on.
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void Link(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

}  // namespace

// Bullet's own update, step for step; only the search for pairs differs.
void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool search = false;
    if (proxy->stage == STAGECOUNT) {  // from the set of still proxies into the moving one
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(aabb, proxy);
        search = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, aabb)) {
            btVector3 delta = aabbMin - proxy->m_aabbMin;
            // Half the extent times the prediction factor: a proxy 1 unit wide with a factor of
            // 0.5 gets 0.25 on that axis, turned negative where its min corner moved down.
            btVector3 velocity((proxy->m_aabbMax - proxy->m_aabbMin) / 2 * m_prediction);
            for (int i = 0; i < 3; ++i)
                if (delta[i] < 0) velocity[i] = -velocity[i];
            search = m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin);
        } else {
            m_sets[0].update(proxy->leaf, aabb);
            search = true;
        }
        if (search) ++m_updates_done;
    }
    // Must come before stage is overwritten: the old stage names the list that still holds the
    // proxy.
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    Link(proxy, m_stageRoots[m_stageCurrent]);
    if (!search) return;
    m_needcleanup = true;
    if (m_deferedcollide) return;
    PairWith(m_sets[1].m_root, proxy->leaf);
    PairWith(m_sets[0].m_root, proxy->leaf);
}

void Broadphase::PairWith(const btDbvtNode* root, const btDbvtNode* leaf) {
    // Depth first, the second child before the first, as Bullet goes: the
    // stack holds nodes already known to overlap the leaf.
    const btDbvtVolume& volume = leaf->volume;
    // The leaf sits in the moving tree itself, and is its root when no other proxy is there.
    if (!root || root == leaf || !Intersect(root->volume, volume)) return;
    auto* leafProxy = static_cast<btBroadphaseProxy*>(leaf->data);
    stack_.clear();
    stack_.push_back(root);
    while (!stack_.empty()) {
        const btDbvtNode* node = stack_.back();
        stack_.pop_back();
        if (node->isleaf()) {
            m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(node->data), leafProxy);
            ++m_newpairs;
            continue;
        }
        const btDbvtNode* first = node->childs[0];
        const btDbvtNode* second = node->childs[1];
        bool takeFirst = first != leaf && Intersect(first->volume, volume);
        bool takeSecond = second != leaf && Intersect(second->volume, volume);
        if (takeFirst) stack_.push_back(first);
        if (takeSecond) stack_.push_back(second);
    }
}

}  // namespace engine
