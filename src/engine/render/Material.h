#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a surface looks: a colour, a shading, a blending and a texture.
/// Held through shared pointers so several renderers may share one.
struct Material {
    Color color = Color::white();
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    std::shared_ptr<Texture> texture;  ///< null: plain colour
};

}  // namespace engine
