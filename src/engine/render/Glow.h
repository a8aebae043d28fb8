#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A glowing dot facing the camera at its object, lighter where it
/// overlaps: what makes a small shot read at a phone's size. It batches
/// with the additive particles, so it costs no draw call of its own.
class Glow : public Renderer {
public:
    float size = 1;  ///< diameter at scale 1; grows with the object's largest scale
    Color color{1, 0.85f, 0.4f, 0.8f};

    static void Describe(Fields<Glow>& f);
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;
};

}  // namespace engine
