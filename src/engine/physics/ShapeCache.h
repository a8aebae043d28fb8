#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <map>
#include <memory>

#include "engine/physics/WorldShape.h"

namespace engine {

/// Bullet shapes shared by every collider of the same kind and size
/// (internal): a crowd of one template holds one capsule. A shape lives while
/// a collider uses it; unused ones are kept up to a bound, so sizes that come
/// back (every projectile growing in through the same sizes) are not built
/// again.
class ShapeCache {
public:
    /// The shape for a primitive's kind and dimensions (where it is does not matter).
    btCollisionShape* Acquire(const WorldShape& shape);
    /// One user fewer; null is ignored.
    void Release(btCollisionShape* shape);
    size_t size() const { return entries_.size(); }

private:
    static constexpr size_t kMaxIdle = 256;
    using Key = std::array<float, 5>;  // kind, radius, and half length or half extents
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };

    std::map<Key, Entry> entries_;
    size_t idle_ = 0;
};

}  // namespace engine
