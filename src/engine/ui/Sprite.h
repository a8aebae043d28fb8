#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

/// The generated pictures the overlay is drawn with (no image files).
enum class SpriteShape : uint8_t {
    Solid,        ///< fills the rectangle
    RoundedRect,  ///< a card or button with rounded corners
    Circle,       ///< a disc with a crisp edge touching the rectangle's sides
    SoftDisc,     ///< a disc fading out towards its edge (glows, shadows)
    Bar,          ///< a rectangle with fully rounded ends (bars, pills)
    Vignette,     ///< a glow along the rectangle's edges, clear in the middle
    // Pictograms for icons, drawn in a square and stretched over the rectangle.
    Pistol,     ///< a handgun facing right
    Bolt,       ///< a lightning bolt
    Shotgun,    ///< a double-barrelled gun facing right
    Boomerang,  ///< a bent throwing stick
    Bomb,       ///< a round bomb with a burning fuse
    Chevrons,   ///< two upward chevrons (faster)
    Burst,      ///< an eight-pointed impact star (harder)
    Heart,      ///< a heart (a hit point)
};

constexpr SpriteShape FIRST_PICTOGRAM = SpriteShape::Pistol;
constexpr SpriteShape LAST_PICTOGRAM = SpriteShape::Heart;
constexpr int PICTOGRAM_COUNT = static_cast<int>(LAST_PICTOGRAM) - static_cast<int>(FIRST_PICTOGRAM) + 1;

/// Whether a shape is one of the pictograms.
constexpr bool IsPictogram(SpriteShape shape) { return shape >= FIRST_PICTOGRAM && shape <= LAST_PICTOGRAM; }
/// The pictogram at `index` in 0 .. PICTOGRAM_COUNT - 1.
constexpr SpriteShape PictogramAt(int index) {
    return static_cast<SpriteShape>(static_cast<int>(FIRST_PICTOGRAM) + index);
}

std::optional<SpriteShape> SpriteShapeFromName(std::string_view name);

/// A picture for an image: a generated shape and its own tint, which
/// multiplies the image's colour (so icons can differ by colour alone).
struct Sprite {
    SpriteShape shape = SpriteShape::Solid;
    Color tint = Color::white();
    Vector2 size;  ///< the picture's own size in canvas units; zero when it fits any rectangle

    bool operator==(const Sprite&) const = default;
};

}  // namespace engine::ui

namespace engine {

/// A sprite is written "Circle" or {"shape": "Circle", "tint": "#FFC000", "size": [320, 320]}.
template <>
struct FieldReader<ui::Sprite> {
    static std::string Read(const nlohmann::json& j, ui::Sprite& out, FieldContext& ctx);
};

}  // namespace engine
