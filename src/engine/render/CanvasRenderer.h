#pragma once

#include <vector>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasDrawItem.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

/// Turns the UI canvases into canvas quads: images as their generated
/// shapes, texts through the font atlas. The shapes come from the atlas's
/// texture too, so a whole canvas is one draw.
class CanvasRenderer {
public:
    /// Adds this frame's canvases to `out`, in drawing order.
    void Paint(CanvasDrawList& out);
    /// Adds one laid-out graphic.
    static void PaintItem(CanvasDrawList& out, const ui::CanvasDrawItem& item, const FontAtlas* font);

    /// Light text is drawn over a dark outline of its own alpha.
    static bool NeedsOutline(Color text);
    static Color OutlineColor(Color text);
    static constexpr int OUTLINE_STEPS = 8;          ///< copies around the glyphs
    static constexpr float OUTLINE_SHARE = 0.055f;   ///< of the line height
    static constexpr float OUTLINE_MIN_PIXELS = 1.5f;
    static constexpr float VIGNETTE_SHARE = 0.28f;   ///< of the screen's shorter side, per edge

private:
    /// A rectangle with round corners of `radius` pixels, in nine pieces of
    /// a disc picture so the corners stay round at any size.
    static void RoundedRect(CanvasDrawList& out, const ui::Rect& r, float radius, Color color,
                            const std::shared_ptr<Texture>& texture, const FontAtlas::UvRect& disc);

    /// A glow along the rectangle's edges, clear in the middle.
    static void Vignette(CanvasDrawList& out, const ui::Rect& r, Color color, const std::shared_ptr<Texture>& texture,
                         const FontAtlas::UvRect& disc);

    ui::CanvasLayout layout_;
    std::vector<ui::CanvasDrawItem> items_;
};

}  // namespace engine
