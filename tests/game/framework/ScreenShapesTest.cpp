#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelTransition.h"
#include "game/player/Player.h"
#include "game/progression/PowerUps.h"
#include "support/HeadlessGame.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

/// The game's overlay on the screen shapes players hold: tall phones from
/// 9:16 to 9:21, and the landscape strips of a desktop window.
class ScreenShapesTest : public HeadlessGame, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenShapesTest() : HeadlessGame(11) {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
    }

    /// Every graphic shown now lies on the screen (half a pixel of rounding
    /// allowed), but the shades of the screen transition, which close in from
    /// beyond it.
    void ExpectEverythingOnScreen(const char* moment) {
        std::vector<engine::ui::CanvasElement> elements;
        engine::ui::CanvasLayout().Collect(elements);
        const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
        int checked = 0;
        for (const auto& e : elements) {
            const engine::GameObject& object = e.graphic->gameObject();
            if (e.groupAlpha * e.graphic->color.a <= 0 || object.GetComponentInParent<Framework::LevelTransition>())
                continue;
            ++checked;
            const std::string what = std::string(moment) + ": " + object.name();
            EXPECT_GE(e.screenRect.min.x, -0.5f) << what;
            EXPECT_GE(e.screenRect.min.y, -0.5f) << what;
            EXPECT_LE(e.screenRect.max.x, w + 0.5f) << what;
            EXPECT_LE(e.screenRect.max.y, h + 0.5f) << what;
        }
        EXPECT_GT(checked, 0) << moment;
    }
};

TEST_P(ScreenShapesTest, TheCardsAndTheResultButtonStayOnScreen) {
    Frames(2);
    ExpectEverythingOnScreen("before the first tap");
    TapAt({screenWidth_ / 2.0f, screenHeight_ * 0.3f});
    ASSERT_EQ(StateNow(), State::Playing);
    Player& player = *Player::instance;
    Framework::GameEvents::instance->CollectXP(Player::LevelUpPoints(player.Level()) - player.Points());
    Seconds(3.5f);  // the cards come up three seconds after the level-up
    ExpectEverythingOnScreen("the cards");

    auto* card = PowerUps::instance->transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>();
    TapAt(card->screenRect().center());
    Seconds(0.5f);
    ASSERT_EQ(engine::Time::timeScale(), 1) << "a tap on the first card should pick it";
    Framework::GameEvents::instance->Win();
    Seconds(2);  // the banner, then the result button fades in
    ASSERT_EQ(StateNow(), State::Win);
    ExpectEverythingOnScreen("the result");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{"NineBySixteen", 540, 960}, Shape{"Phone390x844", 390, 844},
                                           Shape{"Phone360x800", 360, 800}, Shape{"NineByTwentyOne", 360, 840},
                                           Shape{"LandscapeWindow", 960, 540}, Shape{"LandscapeStrip", 1600, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
