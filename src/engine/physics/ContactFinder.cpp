/*
 * Turns the state Bullet is left in after a step into a flat list of touching collider pairs.
 * Solid contacts are read from the dispatcher's manifolds, while trigger overlaps are worked out
 * here from the broadphase's pairs with the engine's own shapes. Both passes map Bullet objects
 * back to collider states and append to the caller's list without clearing it. The trigger pass
 * reads the world shapes, bounds and fast flags stored in those states, so they must be up to date
 * before it runs.
 */
#include "engine/physics/ContactFinder.h"

#include <btBulletCollisionCommon.h>

#include <span>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PairCache.h"

namespace engine {

namespace {

// The result is the same whichever way round the pair comes: orders 7 and 3 give `a` = 3, `b` = 7
// and the key (3 << 32) | 7.
FoundContact MakeContact(ColliderState* x, ColliderState* y, bool trigger) {
    FoundContact f;
    f.a = x->order < y->order ? x : y;
    f.b = f.a == x ? y : x;
    f.key = (static_cast<uint64_t>(f.a->order) << 32) | f.b->order;
    f.trigger = trigger;
    return f;
}

/// The collider of a solid contact point: a body's part by its child index.
ColliderState* SolidAt(const btCollisionObject* object, int childIndex) {
    if (BodyState* body = BulletScene::BodyOf(object)) {
        auto& solids = body->solids;
        if (solids.empty()) return nullptr;
        // The index picks a part only when there are several; with a single solid, or an index out
        // of range, the first one answers.
        if (solids.size() > 1 && childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
            return solids[static_cast<size_t>(childIndex)];
        return solids[0];
    }
    return BulletScene::ColliderOf(object);
}

/// The colliders an object in the broadphase stands for.
std::span<ColliderState* const> Members(const btCollisionObject* object, ColliderState*& single) {
    if (BodyState* body = BulletScene::BodyOf(object)) return body->solids;
    // The span below points at the caller's variable, so that variable must outlive the loop over
    // it.
    single = BulletScene::ColliderOf(object);
    return {&single, 1};
}

/// Bounds further apart than rounding could make them: the shapes in them
/// cannot touch. Most trigger pairs of the broadphase are, and this is far
/// cheaper than the exact test.
bool Apart(const WorldShape::Bounds& a, const WorldShape::Bounds& b) {
    // A gap of 0.005 on an axis still goes on to the exact test; a gap of 0.02 rules the pair out.
    constexpr float kSlack = 0.01f;
    return a.min.x > b.max.x + kSlack || b.min.x > a.max.x + kSlack || a.min.y > b.max.y + kSlack ||
           b.min.y > a.max.y + kSlack || a.min.z > b.max.z + kSlack || b.min.z > a.max.z + kSlack;
}

// A fast trigger's swept volume is tested against where the other collider ended up, not against
// the other's own sweep.
bool Touching(const ColliderState& x, const ColliderState& y) {
    auto meets = [](const WorldShape& shape, const WorldShape::Bounds& bounds, const ColliderState& other) {
        return !Apart(bounds, other.worldBounds) && shape.Overlaps(other.worldShape);
    };
    return meets(x.worldShape, x.worldBounds, y) || (x.fast && meets(x.swept, x.sweptBounds, y)) ||
           (y.fast && meets(y.swept, y.sweptBounds, x));
}

}  // namespace

void ContactFinder::FindSolid(btCollisionWorld& world, std::vector<FoundContact>& found,
                              std::vector<ContactPoint>& points) {
    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        // A manifold between compound bodies may hold points of several
        // collider pairs: one contact per pair, its points kept together.
        size_t begin = found.size();
        // Remembers each point's colliders for the second pass; a Bullet manifold holds at most
        // four points.
        ColliderState* pointPairs[2][4];
        for (int k = 0; k < count && k < 4; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderState* c0 = SolidAt(m->getBody0(), p.m_index0);
            ColliderState* c1 = SolidAt(m->getBody1(), p.m_index1);
            pointPairs[0][k] = c0;
            pointPairs[1][k] = c1;
            if (!c0 || !c1) continue;
            bool known = false;
            // Searches only this manifold's entries, in either order, since the points may name
            // the pair both ways round.
            for (size_t e = begin; e < found.size(); ++e)
                known |= (found[e].a == c0 && found[e].b == c1) || (found[e].a == c1 && found[e].b == c0);
            if (!known) found.push_back(MakeContact(c0, c1, false));
        }
        for (size_t e = begin; e < found.size(); ++e) {
            FoundContact& f = found[e];
            // An index into the whole shared list, so `points` must not be cleared while these
            // contacts are in use.
            f.firstPoint = static_cast<uint32_t>(points.size());
            for (int k = 0; k < count && k < 4; ++k) {
                bool aFirst = pointPairs[0][k] == f.a && pointPairs[1][k] == f.b;
                if (!aFirst && !(pointPairs[0][k] == f.b && pointPairs[1][k] == f.a)) continue;
                const btManifoldPoint& p = m->getContactPoint(k);
                // Bullet's normal points from body 1 towards body 0.
                Vector3 normal = FromBullet(p.m_normalWorldOnB);
                // The point lies midway between the two surfaces: at heights 0 and -0.02 it is
                // -0.01, with separation -0.02.
                points.push_back({FromBullet((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f),
                                  aFirst ? normal : -normal, p.getDistance()});
            }
            f.pointCount = static_cast<uint32_t>(points.size()) - f.firstPoint;
        }
    }
}

void ContactFinder::FindTriggers(btCollisionWorld& world, std::vector<FoundContact>& found) {
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0, n = pairs.size(); i < n; ++i) {
        if (!PairCache::IsTriggerPair(pairs[i])) continue;
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        ColliderState *single0 = nullptr, *single1 = nullptr;
        for (ColliderState* x : Members(o0, single0))
            for (ColliderState* y : Members(o1, single1)) {
                // Without the null check, two colliders that have no owner would count as parts of
                // one body.
                if (x->owner && x->owner == y->owner) continue;  // parts of one body never meet
                // One body can give several contacts with the same trigger, one for each solid
                // part that touches it; their point count stays 0.
                if (Touching(*x, *y)) found.push_back(MakeContact(x, y, true));
            }
    }
}

}  // namespace engine
