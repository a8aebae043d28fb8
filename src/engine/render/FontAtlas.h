#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A TrueType font baked once into a texture (printable ASCII and Latin-1)
/// at a large size; text of any size scales the baked glyphs. The texture
/// also holds white texels and the canvas's round shapes, so untextured and
/// rounded canvas quads share the text's texture and batch with it.
class FontAtlas {
public:
    /// Larger files are no fonts the game would use.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    /// Metrics in baked pixels, relative to the pen on the baseline, y up.
    struct Glyph {
        float left, bottom, right, top;
        float u0, v0, u1, v1;  ///< v0 at the bottom edge of the glyph
        float advance;
    };

    /// The em size the glyphs are baked at; a font size is an em size too.
    static constexpr float BAKED_EM_SIZE = 72;

    /// Where a picture lies in the texture.
    struct UvRect {
        Vector2 min, max;
    };

    /// The font in a .ttf file, or nullptr with the reason in `error`.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& path, std::string* error);

    /// The glyph of a character; characters the font lacks fall back to '?'.
    const Glyph& Find(char32_t c) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  ///< negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    /// A texel of the texture that is opaque white.
    Vector2 whiteUv() const { return whiteUv_; }
    /// Copies of Texture::Circle and Texture::SoftCircle inside the texture.
    const UvRect& circleUv() const { return circleUv_; }
    const UvRect& softCircleUv() const { return softCircleUv_; }
    /// Where a pictogram's picture lies in the texture.
    const UvRect& pictogramUv(ui::SpriteShape shape) const {
        return pictogramUvs_[static_cast<size_t>(shape) - static_cast<size_t>(ui::FIRST_PICTOGRAM)];
    }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::filesystem::path& path() const { return path_; }

private:
    FontAtlas() = default;

    std::filesystem::path path_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallback_{};
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    Vector2 whiteUv_;
    UvRect circleUv_, softCircleUv_;
    std::vector<UvRect> pictogramUvs_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
