/*
 * Turns the capsule's size fields and a given placement into a world-space segment with a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"

namespace engine {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    DescribeCommon(f);
    f.Field("radius", &CapsuleCollider::radius, 0.0f, MAX_SIZE).Field("height", &CapsuleCollider::height, 0.0f, MAX_SIZE);
}

WorldShape CapsuleCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // A capsule shorter than its diameter is a ball.
    float half = std::max(std::fabs(height * scale.y) * 0.5f, r);
    // The segment ends where the caps begin: radius 0.5, height 2 and scale (1, 3, 2) give r = 1,
    // half = 3 and ends 2 from the centre.
    Vector3 axis = rotation * Vector3::up() * (half - r);
    return WorldShape::Capsule(worldCenter - axis, worldCenter + axis, r);
}

}  // namespace engine
