#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// A collider's primitive placed in space: a sphere, a capsule (the points
/// within a radius of a segment) or an oriented box. Overlap queries, trigger
/// contacts, ray casts and closest points are all answered exactly on these,
/// so every query agrees with every contact.
class WorldShape {
public:
    enum class Kind { Sphere, Capsule, Box };
    struct Bounds {
        Vector3 min, max;
        bool Overlaps(const Bounds& o) const {
            return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
                   min.z <= o.max.z && max.z >= o.min.z;
        }
    };

    WorldShape() = default;
    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    Kind kind() const { return kind_; }
    Vector3 center() const { return kind_ == Kind::Capsule ? (a_ + b_) * 0.5f : center_; }
    Quaternion rotation() const { return rotation_; }
    float radius() const { return radius_; }
    Vector3 halfExtents() const { return halfExtents_; }
    /// From a capsule's first sphere centre to its second.
    Vector3 axis() const { return b_ - a_; }
    /// Half the distance between a capsule's two sphere centres.
    float segmentHalfLength() const { return (b_ - a_).magnitude() * 0.5f; }
    /// The largest sphere around the centre that fits inside.
    float innerRadius() const;

    bool operator==(const WorldShape&) const = default;
    /// Same kind and dimensions, wherever it is.
    bool SameSize(const WorldShape& o) const;

    Bounds bounds() const;
    /// This shape carried by a rigid motion: rotated about the origin, then moved.
    WorldShape Transformed(Vector3 position, Quaternion rotation) const;
    /// The shape swept along `delta`, as a capsule around its centre with the
    /// inner radius: what a fast body passes through during one step.
    WorldShape Swept(Vector3 delta) const;

    /// Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    /// The entry of a ray with a unit direction, within maxDistance. A ray that
    /// starts inside the shape does not hit it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;
    /// The point of the shape nearest to `point`; the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;

private:
    Kind kind_ = Kind::Sphere;
    Vector3 center_;
    Quaternion rotation_;
    Vector3 halfExtents_;
    Vector3 a_, b_;
    float radius_ = 0;
};

}  // namespace engine
