/*
 * Checks the overlay in the complete game scene, after a tap has started the level. The tests
 * change the player's hit points or position, run a frame or two so that the overlay can follow,
 * and then read the images and rectangles by their path under the canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/LevelUpSlider.h"
#include "game/player/Player.h"
#include "support/HeadlessGame.h"

namespace {

/// The overlay of the game scene as a player sees it during a level.
class HudOnScreenTest : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        TapAt({270, 480});
        ASSERT_EQ(StateNow(), State::Playing);
    }
    // The chain is not checked for null, so `path` must lead from the canvas to an existing object
    // that carries an Image.
    static engine::ui::Image* ImageNamed(const char* path) {
        return engine::GameObject::Find("Canvas")
            ->transform()
            .Find(path)
            ->gameObject()
            .GetComponent<engine::ui::Image>();
    }
};

TEST_F(HudOnScreenTest, HeartsShowTheHitPointsLeftAndAHitFlashesTheScreen) {
    Frames(1);
    const char* hearts[] = {"Hearts/Heart1", "Hearts/Heart2", "Hearts/Heart3", "Hearts/Heart4", "Hearts/Heart5"};
    ASSERT_EQ(Player::instance->Hp(), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ImageNamed(hearts[i])->enabled(), i < 3) << "one heart per hit point";
    engine::Color full = ImageNamed(hearts[0])->color;

    // Two hit points remain, so the hearts at index 0 and 1 stay as they were and index 2 is the
    // one that changes.
    Player::instance->DecreaseHP(1);
    Frames(1);
    EXPECT_EQ(ImageNamed(hearts[1])->color, full);
    EXPECT_NE(ImageNamed(hearts[2])->color, full) << "the lost one dims";
    EXPECT_GT(ImageNamed("HitFlash")->color.a, 0.3f);
    Seconds(0.4f);
    EXPECT_EQ(ImageNamed("HitFlash")->color.a, 0);
}

TEST_F(HudOnScreenTest, TheXPBarAndItsLabelStayOnScreenAtTheCorridorsEdges) {
    for (float x : {-10.0f, 10.0f}) {
        engine::Vector3 p = Player::instance->transform().position();
        // Only x is replaced; the player is walking, so its current z is read anew for each side.
        Player::instance->transform().SetPosition({x, p.y, p.z});
        Frames(2);
        auto* bar = LevelUpSlider::instance->gameObject().GetComponent<engine::ui::RectTransform>();
        auto* label = bar->transform().Find("PlayerLevelText")->gameObject().GetComponent<engine::ui::RectTransform>();
        float canvasWidth = bar->gameObject().GetComponentInParent<engine::ui::Canvas>()->size().x;
        float centre = bar->anchorMin.x * canvasWidth;
        // Label and bar share a centre, so the wider one decides. On a canvas 1000 wide an anchor
        // of 0.1 puts the centre at 100, and neither may then be wider than 200.
        float halfWidth = std::max(bar->sizeDelta.x, label->sizeDelta.x) / 2;
        EXPECT_GE(centre - halfWidth, 0) << x;
        EXPECT_LE(centre + halfWidth, canvasWidth) << x;
    }
}

}  // namespace
