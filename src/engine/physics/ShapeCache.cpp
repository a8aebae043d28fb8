/*
 * Shares Bullet shapes between users that ask for the same kind and size. Acquire finds or builds
 * an entry and counts a user; Release finds the entry through the shape's user pointer and counts
 * one off. Unused entries stay for reuse up to kMaxIdle, so each Acquire needs exactly one
 * Release.
 */
#include "engine/physics/ShapeCache.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

constexpr float kMinimumSize = 1e-4f;

std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& s) {
    float r = std::max(s.radius(), kMinimumSize);
    switch (s.kind()) {
        case WorldShape::Kind::Sphere: return std::make_unique<btSphereShape>(r);
        // Bullet's capsule height runs between the cap centres: radius 0.5 and half length 0.5
        // give height 1, and 2 from tip to tip.
        case WorldShape::Kind::Capsule: return std::make_unique<btCapsuleShape>(r, 2 * s.segmentHalfLength());
        case WorldShape::Kind::Box: {
            Vector3 h = s.halfExtents();
            h = {std::max(h.x, kMinimumSize), std::max(h.y, kMinimumSize), std::max(h.z, kMinimumSize)};
            auto box = std::make_unique<btBoxShape>(ToBullet(h));
            // Bullet keeps the margin inside the box; thin boxes need a thin one.
            float thinnest = std::min({h.x, h.y, h.z});
            // With a margin of 0.04, a box whose thinnest half extent is 0.1 is under the 0.4
            // limit and gets a margin of 0.01.
            if (thinnest < 10 * box->getMargin()) box->setMargin(thinnest * 0.1f);
            return box;
        }
    }
    return nullptr;
}

}  // namespace

btCollisionShape* ShapeCache::Acquire(const WorldShape& s) {
    Vector3 h = s.kind() == WorldShape::Kind::Box ? s.halfExtents() : Vector3{s.segmentHalfLength(), 0, 0};
    // A box stores 0 for the radius and the other kinds store their half length in h.x, so unused
    // slots never split equal shapes. The sizes are those requested, before the minimum is
    // applied.
    Key key{static_cast<float>(s.kind()), s.kind() == WorldShape::Kind::Box ? 0 : s.radius(), h.x, h.y, h.z};
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (added) {
        e.shape = MakeBulletShape(s);
        // Release reads this pointer back, so the entry must stay at its address while the shape
        // lives.
        e.shape->setUserPointer(&*it);
    } else if (e.users == 0) {
        // An entry without users was counted as idle, and is now in use again.
        --idle_;
    }
    ++e.users;
    return e.shape.get();
}

void ShapeCache::Release(btCollisionShape* shape) {
    if (!shape) return;
    auto* node = static_cast<std::pair<const Key, Entry>*>(shape->getUserPointer());
    if (--node->second.users > 0) return;
    // The last user has left. Once kMaxIdle entries are idle, this one is destroyed along with its
    // shape, rather than an older one.
    if (idle_ < kMaxIdle)
        ++idle_;
    else
        entries_.erase(node->first);
}

}  // namespace engine
