/*
 * Tests the path from anchors, pivots and canvas scale to pixel rectangles, and from there to the
 * ordered list of draw items. A helper builds the scene for a given screen size and adds elements
 * to its canvas. Expected pixels are canvas units times the scale, which comes from a 1080x1920
 * reference, with y growing upwards from the bottom of the screen. Transform scale and group alpha
 * multiply down the tree.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Takes the left, bottom, right and top edges in pixels, not a position and a size.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.min.x, x0, 1e-3f);
    EXPECT_NEAR(r.min.y, y0, 1e-3f);
    EXPECT_NEAR(r.max.x, x1, 1e-3f);
    EXPECT_NEAR(r.max.y, y1, 1e-3f);
}

TEST(CanvasLayout, ScreenPointsBecomeCanvasPointsOnEveryScreenShape) {
    struct Case {
        int width, height;
        float match;
        bool fit;
        float scale;      // pixels per canvas unit
        Vector2 corner;   // the canvas point of the top-right screen corner
    };
    // The scale is width / 1080 for match 0 and height / 1920 for match 1; the fitted rows come
    // out at the smaller of the two. The corner is half the screen divided by the scale: for
    // 390x844 the scale is about 0.3611, giving 540 and about 1168.6.
    const Case cases[] = {
        {540, 960, 0, false, 0.5f, {540, 960}},      // 9:16, the reference shape
        {1080, 2340, 0, false, 1, {540, 1170}},      // 9:19.5, width kept: the canvas grows taller
        {1080, 2340, 1, false, 2340.0f / 1920, {443.0769f, 960}},  // height kept: the sides are cut
        // Fitted, a blend never cuts the reference: a tall phone keeps the
        // whole width, a landscape strip the whole height, 9:16 is as it was.
        {390, 844, 0.5f, true, 390.0f / 1080, {540, 1168.6154f}},
        {1600, 400, 0.5f, true, 400.0f / 1920, {3840, 960}},
        {540, 960, 0.5f, true, 0.5f, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiTestScene ui(c.width, c.height);
        ui.canvas->matchWidthOrHeight = c.match;
        ui.canvas->fitReference = c.fit;
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f);

        auto* full = ui.Element("Full", {}, {});
        // Stretched over the whole canvas with no size of its own, so its centre is the screen's
        // centre and its local points are canvas points.
        full->anchorMin = {0, 0};
        full->anchorMax = {1, 1};
        Vector2 local;
        ASSERT_TRUE(full->ScreenPointToLocalPoint({c.width / 2.0f, c.height / 2.0f}, local));
        EXPECT_NEAR(local.x, 0, 1e-3f);
        EXPECT_NEAR(local.y, 0, 1e-3f);
        ASSERT_TRUE(full->ScreenPointToLocalPoint({float(c.width), float(c.height)}, local));
        EXPECT_NEAR(local.x, c.corner.x, 1e-2f);
        EXPECT_NEAR(local.y, c.corner.y, 1e-2f);
        ExpectRect(full->screenRect(), 0, 0, float(c.width), float(c.height));
    }
}

TEST(CanvasLayout, AnElementAnchoredToTheTopFollowsTheScreenSize) {
    UiTestScene ui(540, 960);
    auto* banner = ui.Element("Banner", {0, -100}, {400, 200});
    banner->anchorMin = banner->anchorMax = {0.5f, 1};
    banner->pivot = {0.5f, 1};
    // At scale 0.5 the top edge is 960 - 100 * 0.5 = 910, and 400x200 units become 200x100 pixels,
    // centred on x = 270.
    ExpectRect(banner->screenRect(), 170, 810, 370, 910);

    // Doubles the scale to 1. The rectangle is read again with no frame in between and must
    // already follow the new size.
    Screen::SetSize(1080, 2340);
    ExpectRect(banner->screenRect(), 340, 2040, 740, 2240);
    Vector2 local;
    ASSERT_TRUE(banner->ScreenPointToLocalPoint({540, 2240}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f) << "local points are relative to the pivot";
}

TEST(CanvasLayout, StretchAnchorsPivotAndScaleCarryDownTheTree) {
    UiTestScene ui(1080, 1920);  // one pixel per canvas unit
    // For a stretched element the size is added to the anchored area, so -100 leaves 980 of 1080,
    // with 50 free at each side.
    auto* panel = ui.Element("Panel", {}, {-100, -200});
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    ExpectRect(panel->screenRect(), 50, 100, 1030, 1820);

    auto* card = ui.Element("Card", {100, 0}, {200, 100}, &panel->gameObject());
    card->anchorMin = card->anchorMax = {0, 0.5f};
    card->pivot = {0, 0.5f};
    ExpectRect(card->screenRect(), 150, 910, 350, 1010);

    card->transform().SetLocalScale({2, 2, 1});  // about the pivot, the left edge's middle
    ExpectRect(card->screenRect(), 150, 860, 550, 1060);
    // The card's centre lies 100 units from its left edge. With the offset of 50 and the scale of
    // 2, the icon is centred at 150 + 300 = 450 and is 40 pixels wide.
    auto* icon = ui.Element("Icon", {50, 0}, {20, 20}, &card->gameObject());
    ExpectRect(icon->screenRect(), 150 + 2 * (100 + 50) - 20, 940, 150 + 2 * (100 + 50) + 20, 980);
}

TEST(CanvasLayout, DrawItemsComeInOrderWithTheAlphaOfTheirGroupsMultipliedDown) {
    UiTestScene ui(540, 960);  // half a pixel per canvas unit
    auto* back = ui.Element("Back", {}, {200, 100});
    auto* image = back->gameObject().AddComponent<Image>();
    image->sprite = {SpriteShape::RoundedRect, Color(1, 0, 0, 1), {}};
    image->color = {1, 1, 1, 0.8f};
    back->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;

    auto* label = ui.Element("Label", {}, {200, 100}, &back->gameObject());
    label->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* text = label->gameObject().AddComponent<Text>();
    text->text = "LEVEL 3";
    text->fontSize = 80;
    text->alignment = Text::Alignment::Top;

    // The next three elements add no draw item: a group alpha of zero, an inactive object and a
    // text that was given no content.
    auto* hidden = ui.Element("Hidden", {}, {50, 50});
    hidden->gameObject().AddComponent<Image>();
    hidden->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    auto* off = ui.Element("Off", {}, {50, 50});
    off->gameObject().AddComponent<Image>();
    off->gameObject().SetActive(false);
    ui.Element("Empty", {}, {50, 50})->gameObject().AddComponent<Text>();

    auto* underCanvas = GameObject::Create("UnderCanvas");
    underCanvas->AddComponent<Canvas>()->sortingOrder = -1;
    auto* under = GameObject::Create("Under", &underCanvas->transform());
    under->AddComponent<RectTransform>();
    under->AddComponent<Image>()->color = Color::black();

    CanvasLayout layout;
    std::vector<CanvasDrawItem> items;
    layout.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].color, Color::black()) << "the lower sorting order draws first";

    EXPECT_EQ(items[1].kind, CanvasDrawItem::Kind::Image);
    EXPECT_EQ(items[1].shape, SpriteShape::RoundedRect);
    ExpectRect(items[1].rect, 220, 455, 320, 505);
    EXPECT_FLOAT_EQ(items[1].color.r, 1);
    EXPECT_FLOAT_EQ(items[1].color.g, 0);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);

    EXPECT_EQ(items[2].kind, CanvasDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "LEVEL 3");
    EXPECT_FLOAT_EQ(items[2].fontSize, 40) << "font sizes scale with the canvas";
    EXPECT_EQ(items[2].alignment, Text::Alignment::Top);
    // Both groups count, 0.5 * 0.5, but the 0.8 of the parent's image colour is not inherited.
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
}

}  // namespace
