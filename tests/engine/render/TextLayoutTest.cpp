/*
 * Checks how text is decoded, measured, wrapped and aligned, and how the font in use is replaced.
 * Layout tests draw into a canvas list and judge the vertices, so no window is needed. The default
 * font is shared by the whole program, so a test that changes it must put one back.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/Fonts.h"

using namespace engine;

namespace {

const FontAtlas& Font() {
    const FontAtlas* font = Fonts::Default();
    // Thrown because gtest's fatal assertions only work in functions that return void, and this
    // one returns a reference.
    if (!font) throw std::runtime_error("no DejaVu font installed");
    return *font;
}

/// Distinct baselines (rows of glyph bottoms) drawn by a label.
int LinesDrawn(const CanvasDrawList& canvas) {
    std::vector<float> tops;
    // A glyph is two triangles, six vertices, and one y of each glyph is enough to tell its row.
    for (size_t i = 0; i < canvas.vertices().size(); i += 6) tops.push_back(canvas.vertices()[i + 1].y);
    std::sort(tops.begin(), tops.end());
    int lines = 0;
    // After sorting, a gap of more than 20 starts a new line: 100, 103, 150 makes two. That suits
    // the size of 40 used here; much smaller text would merge its lines.
    for (size_t i = 0; i < tops.size(); ++i) lines += i == 0 || tops[i] - tops[i - 1] > 20;
    return lines;
}

}  // namespace

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // In the last case the first byte announces three bytes but a bracket follows, so it is
    // replaced alone, the bracket is kept and the stray third byte is replaced too. "\xFF" and "b"
    // are separate literals because b would otherwise be read as another hex digit.
    for (const Case& c : {Case{"Level 5", U"Level 5"}, Case{"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                          Case{"\xE2\x82\xAC", U"\u20AC"}, Case{"\xF0\x9F\x98\x80", U"\U0001F600"},
                          Case{"a\xC3", U"a\uFFFD"}, Case{"\xFF" "b", U"\uFFFDb"}, Case{"\xE2\x28\xA1", U"\uFFFD(\uFFFD"}})
        EXPECT_EQ(TextLayout::Decode(c.in), c.out) << c.in;
}

TEST(TextLayoutTest, MeasureScalesWithTheFontSize) {
    float narrow = TextLayout::Measure(Font(), "iiii", 40);
    float wide = TextLayout::Measure(Font(), "WWWW", 40);
    EXPECT_GT(wide, narrow);
    EXPECT_NEAR(TextLayout::Measure(Font(), "WWWW", 80), 2 * wide, 1e-3f);
    EXPECT_FLOAT_EQ(TextLayout::Measure(Font(), "ab\nWWWW", 40), wide) << "the widest line counts";
}

TEST(TextLayoutTest, LongTextWrapsAtSpacesToFitItsRectangle) {
    TextStyle style;
    style.fontSize = 40;
    CanvasDrawList one, wrapped, unwrapped;
    TextLayout::Draw(one, Font(), "FIRE RATE", {0, 0}, {1000, 200}, style, {});
    TextLayout::Draw(wrapped, Font(), "FIRE RATE UP BY TEN PERCENT", {0, 0}, {250, 400}, style, {});
    style.wrap = false;
    TextLayout::Draw(unwrapped, Font(), "FIRE RATE UP BY TEN PERCENT", {0, 0}, {250, 400}, style, {});
    EXPECT_EQ(LinesDrawn(one), 1);
    EXPECT_GE(LinesDrawn(wrapped), 3);
    EXPECT_EQ(LinesDrawn(unwrapped), 1);
    for (const CanvasVertex& v : wrapped.vertices()) EXPECT_LE(v.x, 250 + 1) << "wrapped lines stay inside";
}

TEST(TextLayoutTest, AlignmentPlacesTheTextInItsRectangle) {
    // Returns the leftmost and rightmost x drawn. -1 aligns left, 0 centres and 1 aligns right;
    // centred text should have its middle at (100 + 900) / 2 = 500.
    auto extent = [](int horizontal) {
        TextStyle style;
        style.horizontal = horizontal;
        CanvasDrawList canvas;
        TextLayout::Draw(canvas, Font(), "XP", {100, 0}, {900, 100}, style, {});
        float lo = 1e9f, hi = -1e9f;
        for (const CanvasVertex& v : canvas.vertices()) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(extent(-1).first, 100, 10);
    EXPECT_NEAR(extent(1).second, 900, 10);
    auto [lo, hi] = extent(0);
    EXPECT_NEAR((lo + hi) / 2, 500, 5);
}

TEST(FontsTest, FontFileThatCannotBeUsedIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(Fonts::UseFile("/no/such/font.ttf", &error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    auto junk = std::filesystem::temp_directory_path() / "render-test-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // UseFile reads it.
    std::ofstream(junk) << "this is not a font";
    EXPECT_FALSE(Fonts::UseFile(junk, &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::filesystem::remove(junk);
    EXPECT_NE(Fonts::Default(), nullptr) << "the font in use stays";
}

TEST(FontsTest, AnotherFontFileCanBeUsed) {
    const std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(mono)) GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    std::string error;
    ASSERT_TRUE(Fonts::UseFile(mono, &error)) << error;
    EXPECT_EQ(Fonts::Default()->path(), mono);
    // Monospaced: every glyph advances alike.
    EXPECT_FLOAT_EQ(TextLayout::Measure(*Fonts::Default(), "iiii", 40), TextLayout::Measure(*Fonts::Default(), "WWWW", 40));
    // Puts a regular font back by taking the first search path that loads. Left with the
    // monospaced one, a later test that expects W to be wider than i would fail.
    for (const auto& path : Fonts::SearchPaths())
        if (std::filesystem::exists(path) && Fonts::UseFile(path, &error)) break;
}
