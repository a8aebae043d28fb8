/*
 * Turns UTF-8 text into positioned glyph quads. Decode yields code points, BreakLines splits them
 * into index ranges with widths, and Draw places the lines and their glyphs in the rectangle.
 * Measure shares the first two steps, so its result agrees with unwrapped drawing. Lines are
 * broken in baked pixels, so callers convert by fontSize / BAKED_EM_SIZE on the way in or out. The
 * y axis points up, so later lines have smaller baselines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Line {
    size_t begin, end;  // code point range, trailing spaces excluded
    float width;
};

float Advance(const FontAtlas& font, char32_t c) { return font.Find(c).advance; }

/// Breaks text into lines no wider than `maxWidth` (in baked pixels) at
/// spaces; a word longer than the width gets a line of its own.
std::vector<Line> BreakLines(const FontAtlas& font, const std::u32string& text, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    // The `<=` gives empty text, or text ending in '\n', a last empty line. The result thus has at
    // least one entry, and Draw can subtract 1 from its size.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        size_t lineStart = start;
        float width = 0;
        size_t lastSpace = std::u32string::npos;
        float widthAtSpace = 0;
        for (size_t i = start; i < end; ++i) {
            float a = Advance(font, text[i]);
            if (text[i] == U' ') {
                lastSpace = i;
                widthAtSpace = width;
            }
            // The break goes to the last space seen on this line; without one, a long word runs on
            // past the width. Requiring `lastSpace > lineStart` keeps a leading space from
            // producing an empty line.
            if (wrap && width + a > maxWidth && lastSpace != std::u32string::npos && lastSpace > lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0;
                // The characters after the break were already passed, so their width is summed
                // afresh up to i. With advances of 1 and maxWidth 5, "aa bbb" overflows at the
                // last b: "aa" is stored with width 2 and the new line starts with width 3.
                for (size_t k = lineStart; k <= i; ++k) width += Advance(font, text[k]);
                lastSpace = std::u32string::npos;
                continue;
            }
            width += a;
        }
        // Trailing spaces do not count towards alignment.
        size_t trimmed = end;
        while (trimmed > lineStart && text[trimmed - 1] == U' ') width -= Advance(font, text[--trimmed]);
        lines.push_back({lineStart, trimmed, width});
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0xC3 0xA9 gives 0x03 here, then (0x03 << 6)
        // | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so a valid character that cut the sequence short is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

float TextLayout::Measure(const FontAtlas& font, std::string_view text, float fontSize) {
    float widest = 0;
    for (const Line& line : BreakLines(font, Decode(text), 0, false)) widest = std::max(widest, line.width);
    return widest * fontSize / FontAtlas::BAKED_EM_SIZE;
}

void TextLayout::Draw(CanvasDrawList& out, const FontAtlas& font, std::string_view text, Vector2 min, Vector2 max,
                      const TextStyle& style, const Affine2D& toPixels) {
    // The size check also keeps `scale` above zero for the division below.
    if (style.fontSize <= 0 || style.color.a <= 0 || text.empty()) return;
    const float scale = style.fontSize / FontAtlas::BAKED_EM_SIZE;
    const std::u32string codes = Decode(text);
    const std::vector<Line> lines = BreakLines(font, codes, (max.x - min.x) / scale, style.wrap);
    const float lineHeight = font.lineHeight() * style.lineSpacing * scale;
    const float blockHeight = (font.ascent() - font.descent()) * scale + lineHeight * float(lines.size() - 1);
    // `top` is the upper edge of the whole block. In a rectangle from 0 to 100, a block 40 high
    // gets top 100, 40 or 70 for top, bottom or middle.
    float top = style.vertical > 0   ? max.y
                : style.vertical < 0 ? min.y + blockHeight
                                     : (min.y + max.y + blockHeight) * 0.5f;
    float baseline = top - font.ascent() * scale;
    for (const Line& line : lines) {
        float width = line.width * scale;
        float x = style.horizontal < 0 ? min.x : style.horizontal > 0 ? max.x - width : (min.x + max.x - width) * 0.5f;
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& g = font.Find(codes[i]);
            if (g.right > g.left && codes[i] != U' ') {
                Vector2 lo{x + g.left * scale, baseline + g.bottom * scale};
                Vector2 hi{x + g.right * scale, baseline + g.top * scale};
                // All four corners are mapped, not just two, so a rotation in `toPixels` carries
                // over to the glyph.
                const Vector2 corners[4] = {toPixels(lo), toPixels({lo.x, hi.y}), toPixels(hi), toPixels({hi.x, lo.y})};
                out.AddQuad(font.texture(), corners, {g.u0, g.v0}, {g.u1, g.v1}, style.color);
            }
            x += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
