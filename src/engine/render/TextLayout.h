#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/FontAtlas.h"

namespace engine {

/// How a label sits in its rectangle.
struct TextStyle {
    float fontSize = 40;    ///< em size, in the rectangle's units
    Color color = Color::white();
    int horizontal = 0;     ///< -1 left, 0 centre, 1 right
    int vertical = 0;       ///< -1 bottom, 0 middle, 1 top
    bool wrap = true;       ///< break lines at spaces to fit the width
    float lineSpacing = 1;  ///< times the font's line height
};

/// Lays UTF-8 text out in lines and emits one quad per glyph.
class TextLayout {
public:
    /// Draws `text` inside the local rectangle [min, max], mapped to pixels
    /// by `toPixels`. '\n' starts a new line.
    static void Draw(CanvasDrawList& out, const FontAtlas& font, std::string_view text, Vector2 min, Vector2 max,
                     const TextStyle& style, const Affine2D& toPixels);
    /// Width of the widest line, unwrapped, in the units of `fontSize`.
    static float Measure(const FontAtlas& font, std::string_view text, float fontSize);
    /// Code points of UTF-8 text; broken sequences become U+FFFD.
    static std::u32string Decode(std::string_view utf8);
};

}  // namespace engine
