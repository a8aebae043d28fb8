#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
}

/// Shows the shape of a physics query: every frame it paints every enemy red
/// and those its sphere or box takes in green.
class TestPhysicsCast final : public engine::Component {
public:
    enum class CastType { SphereCast = 0, BoxCast = 1 };

    CastType castType = CastType::SphereCast;
    engine::Vector3 positionOffset;  ///< of the query's centre from this object
    float radius = 1;                ///< of the sphere
    float width = 1;                 ///< the box's size along x
    float height = 1;                ///< along z
    float depth = 1;                 ///< along y

    static void Describe(engine::Fields<TestPhysicsCast>& f);

    void OnFrame() override;

private:
    std::vector<engine::Collider*> hits;  // kept, so the query reuses its storage
};
