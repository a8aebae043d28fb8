#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {

/// One visible graphic of the overlay, ready to draw: what the renderer
/// needs and nothing of the component tree.
struct CanvasDrawItem {
    enum class Kind : uint8_t { Image, Text };

    Kind kind = Kind::Image;
    Rect rect;  ///< screen pixels, origin bottom-left
    /// The graphic's colour with the alpha of its canvas groups multiplied
    /// in (and, for an image, its sprite's tint).
    Color color;
    SpriteShape shape = SpriteShape::Solid;  ///< images
    std::string_view text;                   ///< texts; valid until the text changes
    float fontSize = 0;                      ///< texts: line height in pixels
    Text::Alignment alignment = Text::Alignment::Center;
};

}  // namespace engine::ui
