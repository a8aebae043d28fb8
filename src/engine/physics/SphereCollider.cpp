/*
 * Registers the radius field and turns it into a sphere in the world, for which rotation is
 * irrelevant.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"

namespace engine {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    DescribeCommon(f);
    f.Field("radius", &SphereCollider::radius, 0.0f, Collider::MAX_SIZE);
}

WorldShape SphereCollider::MakeShape(Vector3 worldCenter, Quaternion, Vector3 scale) const {
    // Absolute values let mirrored axes count: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(worldCenter, radius * s);
}

}  // namespace engine
