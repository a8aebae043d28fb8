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

private:
    /// A rectangle with round corners of `radius` pixels, in nine pieces of
    /// a disc picture so the corners stay round at any size.
    static void RoundedRect(CanvasDrawList& out, const ui::Rect& r, float radius, Color color,
                            const std::shared_ptr<Texture>& texture, const FontAtlas::UvRect& disc);

    ui::CanvasLayout layout_;
    std::vector<ui::CanvasDrawItem> items_;
};

}  // namespace engine
