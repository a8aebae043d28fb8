/*
 * Turns the box's full edge lengths into scaled half extents, axis by axis: size 2 at scale 3
 * gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldReaders.h"

namespace engine {

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    DescribeCommon(f);
    f.Field("size", &BoxCollider::size);
}

WorldShape BoxCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(worldCenter, rotation, Vector3::Scale(size, scale) * 0.5f);
}

}  // namespace engine
