#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Pictograms.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

using Alignment = ui::Text::Alignment;

TextStyle StyleOf(const ui::CanvasDrawItem& item, const FontAtlas& font) {
    TextStyle style;
    // The canvas gives a line height; the layout wants an em size.
    style.fontSize = item.fontSize * FontAtlas::BAKED_EM_SIZE / font.lineHeight();
    style.color = item.color;
    switch (item.alignment) {
        case Alignment::TopLeft: style.horizontal = -1, style.vertical = 1; break;
        case Alignment::Top: style.horizontal = 0, style.vertical = 1; break;
        case Alignment::TopRight: style.horizontal = 1, style.vertical = 1; break;
        case Alignment::Left: style.horizontal = -1, style.vertical = 0; break;
        case Alignment::Center: style.horizontal = 0, style.vertical = 0; break;
        case Alignment::Right: style.horizontal = 1, style.vertical = 0; break;
        case Alignment::BottomLeft: style.horizontal = -1, style.vertical = -1; break;
        case Alignment::Bottom: style.horizontal = 0, style.vertical = -1; break;
        case Alignment::BottomRight: style.horizontal = 1, style.vertical = -1; break;
    }
    return style;
}

}  // namespace

bool CanvasRenderer::NeedsOutline(Color text) { return 0.3f * text.r + 0.59f * text.g + 0.11f * text.b > 0.5f; }

Color CanvasRenderer::OutlineColor(Color text) { return {0.04f, 0.05f, 0.08f, text.a}; }

void CanvasRenderer::Paint(CanvasDrawList& out) {
    layout_.CollectDrawItems(items_);
    if (items_.empty()) return;
    const FontAtlas* font = Fonts::Default();
    for (const auto& item : items_) PaintItem(out, item, font);
}

void CanvasRenderer::PaintItem(CanvasDrawList& out, const ui::CanvasDrawItem& item, const FontAtlas* font) {
    const ui::Rect& r = item.rect;
    if (item.kind == ui::CanvasDrawItem::Kind::Text) {
        if (!font) return;
        TextStyle style = StyleOf(item, *font);
        // Light text gets a dark outline, so it reads on every ground from
        // white snow to dark road; dark text sits on plates of its own.
        if (NeedsOutline(item.color)) {
            TextStyle outline = style;
            outline.color = OutlineColor(item.color);
            const float width = std::max(OUTLINE_MIN_PIXELS, item.fontSize * OUTLINE_SHARE);
            for (int i = 0; i < OUTLINE_STEPS; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / OUTLINE_STEPS;
                const Vector2 offset{std::cos(angle) * width, std::sin(angle) * width};
                TextLayout::Draw(out, *font, item.text, r.min + offset, r.max + offset, outline, {});
            }
        }
        TextLayout::Draw(out, *font, item.text, r.min, r.max, style, {});
        return;
    }
    // With a font, every shape comes from its texture, so the canvas batches
    // into one draw; without one, from the shapes' own textures.
    const std::shared_ptr<Texture>& atlas = font ? font->texture() : Texture::White();
    const FontAtlas::UvRect white = font ? FontAtlas::UvRect{font->whiteUv(), font->whiteUv()}
                                         : FontAtlas::UvRect{{0, 0}, {1, 1}};
    const FontAtlas::UvRect whole{{0, 0}, {1, 1}};
    switch (item.shape) {
        case ui::SpriteShape::Solid: out.AddRect(atlas, r.min, r.max, white.min, white.max, item.color); break;
        case ui::SpriteShape::Circle: {
            const auto& uv = font ? font->circleUv() : whole;
            out.AddRect(font ? atlas : Texture::Circle(), r.min, r.max, uv.min, uv.max, item.color);
            break;
        }
        case ui::SpriteShape::SoftDisc: {
            const auto& uv = font ? font->softCircleUv() : whole;
            out.AddRect(font ? atlas : Texture::SoftCircle(), r.min, r.max, uv.min, uv.max, item.color);
            break;
        }
        case ui::SpriteShape::Vignette: {
            const auto& uv = font ? font->softCircleUv() : whole;
            Vignette(out, r, item.color, font ? atlas : Texture::SoftCircle(), uv);
            break;
        }
        case ui::SpriteShape::RoundedRect:
        case ui::SpriteShape::Bar: {
            float share = item.shape == ui::SpriteShape::Bar ? 0.5f : 0.2f;
            RoundedRect(out, r, std::min(r.width(), r.height()) * share, item.color,
                        font ? atlas : Texture::Circle(), font ? font->circleUv() : whole);
            break;
        }
        default: {  // a pictogram
            const auto& uv = font ? font->pictogramUv(item.shape) : whole;
            out.AddRect(font ? atlas : Pictograms::TextureOf(item.shape), r.min, r.max, uv.min, uv.max, item.color);
            break;
        }
    }
}

void CanvasRenderer::Vignette(CanvasDrawList& out, const ui::Rect& r, Color color,
                              const std::shared_ptr<Texture>& tex, const FontAtlas::UvRect& disc) {
    // Four strips along the edges, each painted with the soft disc's middle
    // row from its solid part (at the screen's edge) out to its clear rim
    // (inwards); in the corners two strips meet and the glow is strongest.
    const float band = std::min(r.width(), r.height()) * VIGNETTE_SHARE;
    const Vector2 mid = (disc.min + disc.max) * 0.5f;
    const float solid = mid.x + (disc.max.x - mid.x) * 0.4f, rim = disc.max.x;
    const float solidY = mid.y + (disc.max.y - mid.y) * 0.4f, rimY = disc.max.y;
    out.AddRect(tex, r.min, {r.min.x + band, r.max.y}, {solid, mid.y}, {rim, mid.y}, color);         // left
    out.AddRect(tex, {r.max.x - band, r.min.y}, r.max, {rim, mid.y}, {solid, mid.y}, color);         // right
    out.AddRect(tex, r.min, {r.max.x, r.min.y + band}, {mid.x, solidY}, {mid.x, rimY}, color);       // bottom
    out.AddRect(tex, {r.min.x, r.max.y - band}, r.max, {mid.x, rimY}, {mid.x, solidY}, color);       // top
}

void CanvasRenderer::RoundedRect(CanvasDrawList& out, const ui::Rect& r, float radius, Color color,
                                 const std::shared_ptr<Texture>& tex, const FontAtlas::UvRect& disc) {
    // Column and row edges in pixels and in the texture: the corners take a
    // quarter of the disc each, the middle stretches its centre line.
    const float xs[4] = {r.min.x, r.min.x + radius, r.max.x - radius, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + radius, r.max.y - radius, r.max.y};
    const Vector2 mid = (disc.min + disc.max) * 0.5f;
    const float us[4] = {disc.min.x, mid.x, mid.x, disc.max.x};
    const float vs[4] = {disc.min.y, mid.y, mid.y, disc.max.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            out.AddRect(tex, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                        {us[col + 1], vs[row + 1]}, color);
        }
}

}  // namespace engine
