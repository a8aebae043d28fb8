#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// The icon pictures of the canvas, drawn from a few filled polygons and
/// discs in a unit square (y up) and smoothed by supersampling. White on
/// clear, so an image's colour and its sprite's tint colour them.
class Pictograms {
public:
    /// The side of a pictogram's picture in texels.
    static constexpr int SIZE = 120;

    /// The picture of a pictogram shape; an empty image for other shapes.
    static Image Draw(ui::SpriteShape shape, int size = SIZE);
    /// The same picture as a texture, made once per shape.
    static const std::shared_ptr<Texture>& TextureOf(ui::SpriteShape shape);
};

}  // namespace engine
