#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A soft round shadow on the ground under its object, drawn at the
/// ground's height whatever the object's: it needs no object, no ray and no
/// draw call of its own (it batches with every soft sprite), so every
/// member of a crowd can have one. It shrinks and fades as the object
/// rises and is gone `fadeHeight` above the ground.
class BlobShadow : public Renderer {
public:
    float size = 1.6f;      ///< diameter on the ground, times the object's scale
    float groundHeight = 0;
    float fadeHeight = 6;
    Color color{0, 0, 0, 0.4f};

    static void Describe(Fields<BlobShadow>& f);
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;
};

}  // namespace engine
