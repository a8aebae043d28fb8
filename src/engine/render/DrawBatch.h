#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a batch is shaded.
enum class Shading : uint8_t {
    Lit,        ///< the directional light, ambient and fog
    Unlit,      ///< flat colour times texture (sprites)
    Billboard,  ///< a quad turned to face the camera (particles)
};

/// How a batch meets what is already drawn.
enum class Blend : uint8_t { Opaque, Alpha, Additive };

/// What one instance of a batch carries: its world matrix (column-major)
/// and its colour. The colour lives here rather than in the batch key, so
/// renderers with their own material copies still share one draw.
struct InstanceData {
    float model[16];
    float color[4];
};

/// What separates one instanced draw from another.
struct BatchKey {
    uint32_t mesh = 0;
    uint32_t texture = 0;
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;

    bool operator==(const BatchKey&) const = default;
    uint64_t Packed() const {
        return (uint64_t(mesh) << 40) | (uint64_t(texture) << 8) | (uint64_t(shading) << 4) | uint64_t(blend);
    }
};

/// All instances of one mesh with one material kind: one draw call.
struct DrawBatch {
    BatchKey key;
    const Mesh* mesh = nullptr;
    std::shared_ptr<Texture> texture;
    std::vector<InstanceData> instances;
};

}  // namespace engine
