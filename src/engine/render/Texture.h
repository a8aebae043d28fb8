#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

/// An image the renderer samples. The GPU copy is keyed by `id` and
/// refreshed whenever `version` moves on, so CPU code may edit the pixels
/// and call `MarkChanged`.
class Texture {
public:
    explicit Texture(Image image);

    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }
    const Image& image() const { return image_; }
    Image& image() { return image_; }
    void MarkChanged() { ++version_; }

    /// One opaque white texel: untextured draws sample it.
    static const std::shared_ptr<Texture>& White();
    /// A round spot, opaque in the middle and fading to clear at the rim:
    /// blob shadows and particles.
    static const std::shared_ptr<Texture>& SoftCircle();
    /// A disc with a crisp, smoothed rim filling the texture; its quarters
    /// also serve as the corners of rounded rectangles.
    static const std::shared_ptr<Texture>& Circle();
    /// A soft-edged ring, clear inside and out: shock waves on the ground.
    static const std::shared_ptr<Texture>& Ring();

private:
    uint32_t id_;
    uint32_t version_ = 1;
    Image image_;
};

}  // namespace engine
