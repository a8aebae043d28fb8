/*
 * Bakes a font's glyphs, a white block, two round shapes and the pictograms into one texture, and
 * records where each of them lies. Load checks the file, packs the glyphs to learn how many rows
 * they need, sizes the image from that and pastes the rest below. UVs are worked out only once the
 * final height is known, because they are shares of it. Any failure returns before an atlas
 * exists, so callers get either null or a finished one, and Find then only looks up what Load
 * stored.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/RegularFile.h"
#include "engine/render/Pictograms.h"

#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {
constexpr int ATLAS_WIDTH = 1024;
// Under the glyphs, a strip with a white block and the canvas's round shapes,
// and a strip of the pictograms, so a whole canvas can draw from this one texture.
constexpr int SHAPE_ROWS = 132;
// The gaps bound the shapes: the circle must be under 144 texels wide to end before the soft one
// starts, and a shape more than 130 high would reach the pictogram rows.
constexpr int WHITE_X = 2, CIRCLE_X = 16, SOFT_X = 160;
constexpr int PICTOGRAM_STEP = Pictograms::SIZE + 4;
constexpr int PICTOGRAMS_PER_ROW = ATLAS_WIDTH / PICTOGRAM_STEP;
// The division rounds up, so a partly filled last row gets its full height: with 15 to a row, 16
// pictograms need (16 + 14) / 15 = 2 rows.
constexpr int PICTOGRAM_ROWS = PICTOGRAM_STEP * ((ui::PICTOGRAM_COUNT + PICTOGRAMS_PER_ROW - 1) / PICTOGRAMS_PER_ROW);
struct Range {
    int first, count;
};
constexpr Range RANGES[] = {{32, 95}, {160, 96}};  // printable ASCII, Latin-1 supplement
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& path, std::string* error) {
    // Default() in Fonts passes no error string while it tries candidates, so the reason is
    // written only when somebody asked for it.
    auto fail = [&](const std::string& why) -> std::unique_ptr<FontAtlas> {
        if (error) *error = why;
        return nullptr;
    };
    std::string bytes, why;
    if (RegularFile::Read(path, MAX_FILE_BYTES, bytes, why) != RegularFile::Outcome::Read)
        return fail("cannot read font file " + path.string() + ": " + why);
    // The font info keeps pointing into this buffer instead of copying it, so the buffer must live
    // until the last metric is read.
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    stbtt_fontinfo info;
    if (data.size() < 12 || stbtt_GetNumberOfFonts(data.data()) <= 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return fail("not a TrueType font: " + path.string());

    std::vector<stbtt_packedchar> packed[std::size(RANGES)];
    std::vector<stbtt_pack_range> ranges;
    for (size_t i = 0; i < std::size(RANGES); ++i) {
        packed[i].resize(RANGES[i].count);
        // STBTT_POINT_SIZE makes the size an em size rather than an ascent-to-descent height,
        // matching the scale used for the line metrics below.
        ranges.push_back({STBTT_POINT_SIZE(BAKED_EM_SIZE), RANGES[i].first, nullptr, RANGES[i].count, packed[i].data(), 0, 0});
    }
    std::vector<unsigned char> alpha;
    int glyphRows = 0;
    // Tries 512, 1024, 2048 and 4096 rows and stops at the first that holds everything. The bitmap
    // is cleared for each try, so no glyphs of a failed one remain.
    for (int rows = 512; rows <= 4096 && glyphRows == 0; rows *= 2) {
        alpha.assign(size_t(ATLAS_WIDTH) * rows, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, alpha.data(), ATLAS_WIDTH, rows, 0, 2, nullptr)) break;
        stbtt_PackSetSkipMissingCodepoints(&pack, 1);
        if (stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), int(ranges.size()))) glyphRows = rows;
        stbtt_PackEnd(&pack);
    }
    if (glyphRows == 0) return fail("cannot fit the glyphs of " + path.string());

    const int height = glyphRows + SHAPE_ROWS + PICTOGRAM_ROWS;
    Image image(ATLAS_WIDTH, height, Color(1, 1, 1, 0));  // clear white: no dark fringes when filtered
    std::vector<uint8_t>& px = image.pixels();
    // The bitmap and the image are equally wide, so texel i of one is texel i of the other, and
    // this fills exactly the top glyphRows rows.
    for (size_t i = 0; i < alpha.size(); ++i) {
        px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        px[i * 4 + 3] = alpha[i];
    }
    auto paste = [&](const Image& shape, int x0, int y0) {
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) image.SetPixel(x0 + x, y0 + y, shape.GetPixel(x, y));
    };
    const int stripY = glyphRows + 2;
    paste(Image(8, 8, Color::white()), WHITE_X, stripY);
    paste(Texture::Circle()->image(), CIRCLE_X, stripY);
    paste(Texture::SoftCircle()->image(), SOFT_X, stripY);
    // The pictograms in rows, from the first pictogram shape on.
    std::vector<UvRect> pictogramUvs;
    for (int i = 0; i < ui::PICTOGRAM_COUNT; ++i) {
        const int x0 = 2 + i % PICTOGRAMS_PER_ROW * PICTOGRAM_STEP;
        const int y0 = glyphRows + SHAPE_ROWS + 2 + i / PICTOGRAMS_PER_ROW * PICTOGRAM_STEP;
        paste(Pictograms::Draw(ui::PictogramAt(i)), x0, y0);
        const float size = Pictograms::SIZE;
        // pictogramUv() finds an entry by its shape's distance from the first pictogram, so the
        // order of these entries matters.
        pictogramUvs.push_back({{x0 / float(ATLAS_WIDTH), y0 / float(height)},
                                {(x0 + size) / ATLAS_WIDTH, (y0 + size) / height}});
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->path_ = path;
    float scale = stbtt_ScaleForMappingEmToPixels(&info, BAKED_EM_SIZE);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->ascent_ = ascent * scale;
    atlas->descent_ = descent * scale;
    atlas->lineGap_ = lineGap * scale;
    // Texture rows follow memory order (row r at v = r / height), and stb
    // lays glyphs out top-down, so a glyph's top sits at its smaller v.
    const float w = ATLAS_WIDTH, h = float(height);
    for (size_t r = 0; r < std::size(RANGES); ++r)
        for (int i = 0; i < RANGES[r].count; ++i) {
            const stbtt_packedchar& p = packed[r][i];
            // The advance is checked too, since a space has nothing to draw but must still move
            // the pen.
            if (p.x1 <= p.x0 && p.xadvance == 0) continue;  // missing from the font
            Glyph g;
            g.left = p.xoff;
            g.right = p.xoff2;
            // stb measures downwards from the baseline: a glyph with yoff -50 and yoff2 10 gets
            // top 50 and bottom -10.
            g.top = -p.yoff;
            g.bottom = -p.yoff2;
            g.u0 = p.x0 / w;
            g.u1 = p.x1 / w;
            g.v0 = p.y1 / h;
            g.v1 = p.y0 / h;
            g.advance = p.xadvance;
            atlas->glyphs_[char32_t(RANGES[r].first + i)] = g;
        }
    auto question = atlas->glyphs_.find(U'?');
    // Without a '?' in the font the fallback stays all zero: an empty box that does not move the
    // pen.
    if (question != atlas->glyphs_.end()) atlas->fallback_ = question->second;
    // The middle of the 8 by 8 block, so filtering blends in only white neighbours.
    atlas->whiteUv_ = {(WHITE_X + 4) / w, (stripY + 4) / h};
    auto area = [&](const std::shared_ptr<Texture>& t, int x0) {
        return UvRect{{x0 / w, stripY / h}, {(x0 + t->image().width()) / w, (stripY + t->image().height()) / h}};
    };
    atlas->circleUv_ = area(Texture::Circle(), CIRCLE_X);
    atlas->softCircleUv_ = area(Texture::SoftCircle(), SOFT_X);
    atlas->pictogramUvs_ = std::move(pictogramUvs);
    atlas->texture_ = std::make_shared<Texture>(std::move(image));
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    return it != glyphs_.end() ? it->second : fallback_;
}

}  // namespace engine
