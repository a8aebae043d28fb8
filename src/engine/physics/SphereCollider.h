#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A ball; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Describe(Fields<SphereCollider>& f);

protected:
    WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
