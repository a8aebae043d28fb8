/*
 * Checks a slider's clamping and fill, and the tweens that animate overlay components. The slider
 * test reads the result from the fill's anchors and screen rectangle. The tween test stops game
 * time to separate scaled from unscaled tweens, then destroys the animated object and expects no
 * tween to be left running.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"

namespace {

using namespace engine;
using namespace engine::ui;

TEST(Slider, KeepsItsValueInItsRangeAndMovesItsFill) {
    UiTestScene ui;
    RectTransform* bar = ui.Element("XPBar", {}, {600, 40});
    RectTransform* area = ui.Element("Fill Area", {}, {}, &bar->gameObject());
    RectTransform* fill = ui.Element("Fill", {}, {}, &area->gameObject());
    // With zero size and anchors from 0 to 1 both rectangles take their parent's full area, so the
    // fill's anchorMax.x is directly the share of the bar it covers.
    for (RectTransform* stretched : {area, fill}) {
        stretched->anchorMin = {0, 0};
        stretched->anchorMax = {1, 1};
    }
    auto* slider = bar->gameObject().AddComponent<Slider>();
    ASSERT_EQ(slider->fillRect.get(), fill) << "the descendant named Fill is found";

    struct Case {
        float set, value, fill;
    };
    for (const Case& c : {Case{0.25f, 0.25f, 0.25f}, Case{1.7f, 1, 1}, Case{-0.3f, 0, 0}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(fill->anchorMax.x, c.fill) << c.set;
        EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    }

    // The last case left the value at 0, which lies below the new minimum of 10.
    slider->SetRange(10, 20);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped into the new range";
    slider->SetValue(15);
    // (15 - 10) / (20 - 10) = 0.5.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_NEAR(fill->screenRect().width(), 150, 1e-3f);  // half of 600 units at half a pixel each
}

TEST(UiTween, OverlayTweensAnimateTheirComponentAndDieWithIt) {
    UiTestScene ui;
    RectTransform* banner = ui.Element("Banner", {0, 100}, {400, 100});
    auto* group = banner->gameObject().AddComponent<CanvasGroup>();
    auto* text = banner->gameObject().AddComponent<Text>();
    text->fontSize = 50;

    Time::SetTimeScale(0);
    UiTween::Fade(*group, 0, 0.2f).SetUnscaledTime();
    UiTween::AnchorPos(*banner, {0, -250}, 0.2f).SetUnscaledTime();
    UiTween::FontSize(*text, 80, 0.2f);
    // 15 frames of 1/60 s make 0.25 s, enough to finish the 0.2 s unscaled tweens.
    for (int i = 0; i < 15; ++i) ui.Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(banner->anchoredPosition, Vector2(0, -250));
    EXPECT_FLOAT_EQ(text->fontSize, 50) << "a scaled tween waits while time stands still";

    // Kill returns how many tweens it ended: the font size tween is the only one on the text.
    EXPECT_EQ(Tween::Kill(text), 1);
    UiTween::GraphicColor(*text, Color::red(), 1).SetUnscaledTime();
    // Two frames are far less than the colour tween's one second, so it can only be gone because
    // its target is.
    Destroy(&banner->gameObject());
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

}  // namespace
