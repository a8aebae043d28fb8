#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box along the object's axes, scaled with the object.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    static void Describe(Fields<BoxCollider>& f);

protected:
    WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
