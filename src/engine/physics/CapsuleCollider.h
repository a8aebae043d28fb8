#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along the object's up axis: `height` is its whole length, end
/// caps included. The radius grows with the larger of the x and z scales,
/// the height with the y scale.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;

    static void Describe(Fields<CapsuleCollider>& f);

protected:
    WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
