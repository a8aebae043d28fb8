/*
 * Checks the level label and the XP bar on a small overlay built by MakeHud, without the game
 * scene. SetUp runs one frame so that the components have started before a test calls them or
 * raises hub events. Text, value and visibility are expected to change within the call itself,
 * while the label's pop needs frames to play.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/player/LevelUpSlider.h"
#include "game/player/PlayerLevelText.h"
#include "game/player/PlayerWorld.h"

namespace {

class PlayerHudTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeHud();
        Frame();
    }
};

TEST_F(PlayerHudTest, TheLabelPopsToNearlyTwiceItsSizeAndBackOnALevelUp) {
    PlayerLevelText::instance->UpdateLevelWithEffect(4);
    EXPECT_EQ(labelText->text, "4");
    engine::Transform& label = labelText->transform();
    // 21 frames reach the peak, and the 22 that follow take the animation past its end.
    Seconds(0.35f);
    EXPECT_NEAR(label.localScale().x, 1.8f, 0.03f);
    Seconds(0.36f);
    EXPECT_EQ(label.localScale(), engine::Vector3::one());
}

TEST_F(PlayerHudTest, TheBarShowsWhilePlayingAndHidesWhenTheLevelEnds) {
    EXPECT_EQ(barGroup->alpha, 0);
    StartPlaying();
    EXPECT_EQ(barGroup->alpha, 1);
    events->Win();
    EXPECT_EQ(barGroup->alpha, 0);
}

TEST_F(PlayerHudTest, InitEmptiesTheBarAndResetsTheLabel) {
    // Both values are moved away from their reset state first, so the checks below can pass only
    // through the reset.
    LevelUpSlider::instance->UpdateValue(0.7f);
    PlayerLevelText::instance->UpdateLevel(6);
    events->LoadingStart();
    events->LoadingEnd();
    events->Init();
    EXPECT_EQ(barSlider->value(), 0);
    EXPECT_EQ(labelText->text, "1");
}

TEST_F(PlayerHudTest, TheBarHangsOnScreenJustBehindThePlayersFeet) {
    Player* player = SpawnPlayer({3, 0, 12});
    auto* rig = Spawn("Templates/CameraRig");
    Frame(3);
    auto* camera = rig->transform().GetChild(0)->gameObject().GetComponent<engine::Camera>();
    // The point lies 2.3 behind the player, at z = 9.7. Viewport coordinates run from 0 to 1
    // across the screen, as anchors do, so the two can be compared directly.
    engine::Vector3 expected = camera->WorldToViewportPoint(player->transform().position() + engine::Vector3(0, 0, -2.3f));
    auto* rect = LevelUpSlider::instance->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, expected.x, 1e-4f);
    EXPECT_NEAR(rect->anchorMin.y, expected.y, 1e-4f);
    // Equal anchors pin the bar to a point, so it does not stretch with the canvas.
    EXPECT_EQ(rect->anchorMin, rect->anchorMax);
    EXPECT_GT(expected.x, 0.5f) << "the player stands right of the corridor's middle";
}

}  // namespace
