#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The characters' stand-in for a skinned model: a chunky figure of
/// capsules and spheres, 2 units tall, standing on its object's origin and
/// facing +z. The nearest Animator on its object or above poses it. A
/// figure that holds a gun carries it in both hands in front of its chest,
/// arms forward, while it walks or stands (not while it cheers or falls).
class SkinnedMeshRenderer : public Renderer {
public:
    Color color{0.25f, 0.55f, 1.0f, 1};
    bool holdsGun = false;
    Color gunColor{0.17f, 0.18f, 0.23f, 1};
    Color gunStripeColor{1, 0.62f, 0.11f, 1};

    static void Describe(Fields<SkinnedMeshRenderer>& f);
    void Collect(FrameDrawList& list) override;
    void OnStart() override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    Ref<Animator> animator_;
};

}  // namespace engine
