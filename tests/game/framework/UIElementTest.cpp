/*
 * Checks how an overlay element fades in and out through its CanvasGroup, and when it blocks
 * raycasts. The fixture boots the framework scene and puts a group and the element on one object;
 * the tests set the alpha, ask for a show or hide, and play frames of real time. Blocking switches
 * at the call, while the alpha follows over the frames.
 */
#include "game/framework/UIElement.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/FrameworkScene.h"
#include "game/framework/MouseCurser.h"

namespace {

class UIElementTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        Boot();
        auto* object = engine::GameObject::Create("Element");
        group = object->AddComponent<engine::ui::CanvasGroup>();
        element = object->AddComponent<Framework::UIElement>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        FrameworkScene::TearDown();
    }
    /// Plays frames of real time (game time may stand still).
    void RealSeconds(double seconds) {
        // The margin of 1e-4 absorbs rounding in the summed frame times, which could otherwise
        // cost one frame too many.
        double from = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - from < seconds - 1e-4) Frame();
    }
    engine::ui::CanvasGroup* group = nullptr;
    Framework::UIElement* element = nullptr;
};

// From alpha 0.5 only half the way is left, so a 0.2 s show takes 0.1 s: still between 0.5 and 1
// after 0.05 s, and at 1 after another 0.05 s.
TEST_F(UIElementTest, AFadeTakesThePartOfItsDurationStillToGoOnRealTime) {
    engine::Time::SetTimeScale(0);  // cards on screen: the overlay still fades
    group->alpha = 0.5f;
    element->ShowElement(0.2f);
    EXPECT_TRUE(group->blocksRaycasts);
    RealSeconds(0.05);
    EXPECT_GT(group->alpha, 0.5f);
    EXPECT_LT(group->alpha, 1);
    RealSeconds(0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(UIElementTest, AHideDuringAShowFadesOutFromWhereTheShowGot) {
    group->alpha = 0;
    element->ShowElement(1);
    RealSeconds(0.5);
    float reached = group->alpha;
    element->HideElement(1);
    EXPECT_FALSE(group->blocksRaycasts);
    Frame();
    EXPECT_LT(group->alpha, reached) << "the show was killed";
    // A one-second hide starting at `reached` lasts that many seconds, about 0.5 here. One frame
    // has been played already, so it is taken off.
    RealSeconds(reached - 1.0 / 60);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(UIElementTest, AnInstantHideActsInTheSameFrameAndLeavesARunningFade) {
    group->alpha = 0;
    element->ShowElement(1);
    Frame();
    element->HideElement(0);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    Frame();
    // A hide of duration 0 sets the alpha without stopping the show, whose next step writes its
    // own value again.
    EXPECT_GT(group->alpha, 0) << "the running show goes on";
}

// Unlike a plain element, the cursor must not start blocking raycasts when it becomes visible, or
// it would lie between the pointer and the buttons.
TEST_F(UIElementTest, ThePointerImageNeverCatchesThePointer) {
    auto* object = engine::GameObject::Create("Cursor");
    auto* cursorGroup = object->AddComponent<engine::ui::CanvasGroup>();
    auto* cursor = object->AddComponent<Framework::MouseCurser>();
    EXPECT_EQ(cursorGroup->alpha, 0);
    cursor->ToggleVisibility(0.1f);
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_FALSE(cursorGroup->blocksRaycasts);
    cursor->ToggleVisibility(0);
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_FALSE(cursorGroup->blocksRaycasts);
}

}  // namespace
