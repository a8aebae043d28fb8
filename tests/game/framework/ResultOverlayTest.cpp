/*
 * Plays the win and fail result presentations and the level transition frame by frame, and
 * compares texts, colours, sizes, positions and alphas with what each moment should show. A case
 * notes the game time as t0, fires a game event or calls the level manager, and steps with
 * PlayUntil to checkpoints counted from t0. Many checkpoints come in pairs around a step of the
 * timeline, so a step that runs early or late fails on one side. The transition cases also read a
 * probe component that notes when the loading events arrive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/framework/OverlayScene.h"

namespace {

// Slack for values that a tween has just brought to their end. Values set outright, or not yet
// moving, are compared exactly.
constexpr float kTolerance = 0.01f;

/// The result presentations run on scaled time: each case plays the same
/// timeline at a time scale, and the checkpoints are seconds of game time.
class ResultOverlayTest : public OverlayScene, public ::testing::WithParamInterface<float> {
protected:
    // The scale changes only after the boot and the first tap, so both parameters start from a
    // state reached in the same way.
    void SetUp() override {
        OverlayScene::SetUp();
        BootOverlay();
        Tap();
        engine::Time::SetTimeScale(GetParam());
    }
    // The time scale is set by a static call and not on the scene, so it goes back to 1 here
    // instead of staying at 0.5 for whatever runs next.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        OverlayScene::TearDown();
    }
};

TEST_P(ResultOverlayTest, WinTimeline) {
    double t0 = engine::Time::time();
    events->Win();
    EXPECT_EQ(messageText->text, "COMPLETE!");
    EXPECT_EQ(messageText->color, Framework::LevelNumber::WIN_COLOR);
    // A win hides its message by size: the final colour is there at once and the text grows from 0
    // to 110. A fail does the opposite and hides it by alpha.
    EXPECT_EQ(messageText->fontSize, 0);
    EXPECT_EQ(messageRect->anchoredPosition.y, Framework::LevelNumber::WIN_MESSAGE_Y);

    PlayUntil(t0, 0.7);
    EXPECT_GT(bannerText->fontSize, 80);
    EXPECT_LT(shade->color.a, 0.55f);
    EXPECT_EQ(messageText->fontSize, 0) << "the message waits for the banner";

    // 0.7 and 0.77 enclose the end of the banner's move: still above 80 at the first, at rest size
    // and place at the second. The shade reaches 0.55 in the same gap.
    PlayUntil(t0, 0.77);
    EXPECT_NEAR(bannerText->fontSize, 80, kTolerance);
    EXPECT_NEAR(bannerRect->anchoredPosition.y, Framework::LevelNumber::RESULT_BANNER_Y, kTolerance);
    EXPECT_NEAR(bannerRect->anchoredPosition.x, 0, kTolerance);
    EXPECT_NEAR(shade->color.a, 0.55f, kTolerance);
    EXPECT_LT(messageText->fontSize, 110);

    PlayUntil(t0, 1.12);
    EXPECT_NEAR(messageText->fontSize, 110, kTolerance);

    // The label already reads "Next" while the button is invisible. It must not block raycasts
    // until it shows, or it would catch taps unseen.
    PlayUntil(t0, 1.45);
    EXPECT_EQ(buttonGroup->alpha, 0);
    EXPECT_FALSE(buttonGroup->blocksRaycasts);
    EXPECT_EQ(button->Label(), "Next");

    PlayUntil(t0, 1.62);
    EXPECT_NEAR(buttonGroup->alpha, 1, kTolerance);
    EXPECT_TRUE(buttonGroup->blocksRaycasts);

    events->LoadingStart();  // the transition has closed the screen: the banner rests with the next number
    EXPECT_EQ(bannerText->text, "LEVEL 2");
    EXPECT_EQ(bannerText->fontSize, BANNER_FONT);
    EXPECT_EQ(bannerRect->anchoredPosition, BANNER_REST);
    EXPECT_EQ(shade->color.a, 0);
    EXPECT_EQ(messageText->fontSize, 0);
    // At rest the message is hidden by its zero size alone; its alpha is back at full.
    EXPECT_EQ(messageText->color.a, 1);
}

TEST_P(ResultOverlayTest, FailTimeline) {
    double t0 = engine::Time::time();
    events->Fail();
    // Where the first tap sent the banner on its way up (it stops there).
    const float playFont = bannerText->fontSize;
    const engine::Vector2 playPlace = bannerRect->anchoredPosition;
    EXPECT_EQ(messageText->text, "FAILED!");
    // The fail colour with alpha 0: the message starts large and invisible, then shrinks from 250
    // to 140 while it fades in.
    EXPECT_EQ(messageText->color, engine::Color(Framework::LevelNumber::FAIL_COLOR.r,
                                                Framework::LevelNumber::FAIL_COLOR.g,
                                                Framework::LevelNumber::FAIL_COLOR.b, 0));
    EXPECT_EQ(messageText->fontSize, 250);
    EXPECT_EQ(messageRect->anchoredPosition.y, Framework::LevelNumber::FAIL_MESSAGE_Y);

    PlayUntil(t0, 0.45);
    EXPECT_EQ(bannerText->fontSize, playFont) << "the banner waits for the shade";
    EXPECT_EQ(bannerRect->anchoredPosition, playPlace);
    EXPECT_LT(shade->color.a, 0.55f);

    PlayUntil(t0, 0.6);
    EXPECT_NEAR(shade->color.a, 0.55f, kTolerance);
    EXPECT_NE(bannerText->fontSize, playFont);
    // Distances to 80 are compared, not a direction, so the check holds whether the interrupted
    // banner stood above or below the result size.
    EXPECT_LT(std::abs(bannerText->fontSize - 80), std::abs(playFont - 80)) << "on its way to the result size";

    PlayUntil(t0, 0.98);
    EXPECT_EQ(messageText->fontSize, 250) << "invisible for the first second";
    EXPECT_EQ(messageText->color.a, 0);

    PlayUntil(t0, 1.03);
    EXPECT_NEAR(bannerText->fontSize, 80, kTolerance);
    EXPECT_NEAR(bannerRect->anchoredPosition.y, Framework::LevelNumber::RESULT_BANNER_Y, kTolerance);

    PlayUntil(t0, 1.38);
    EXPECT_NEAR(messageText->fontSize, 140, kTolerance);
    EXPECT_NEAR(messageText->color.a, 1, kTolerance);

    // The button comes a quarter of a second later than after a win: the checkpoints are 1.7 and
    // 1.87 here, 1.45 and 1.62 there.
    PlayUntil(t0, 1.7);
    EXPECT_EQ(buttonGroup->alpha, 0);
    PlayUntil(t0, 1.87);
    EXPECT_NEAR(buttonGroup->alpha, 1, kTolerance);
    EXPECT_EQ(button->Label(), "Restart");

    events->LoadingStart();
    EXPECT_EQ(bannerText->text, "LEVEL 1") << "a fail keeps the number";
    EXPECT_EQ(bannerRect->anchoredPosition, BANNER_REST);
    EXPECT_EQ(messageText->fontSize, 0);
}

// At 0.5 the checkpoint at 0.7 game seconds takes 1.4 real seconds to reach, so a tween running on
// real time would be far ahead of it and fail.
INSTANTIATE_TEST_SUITE_P(TimeScales, ResultOverlayTest, ::testing::Values(1.0f, 0.5f));

class LevelTransitionTest : public OverlayScene {
protected:
    void SetUp() override {
        OverlayScene::SetUp();
        BootOverlay();
        // The probe subscribes after the boot, so events fired while booting leave no mark in it.
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<Clock>();
        events->OnLoadingStart.Subscribe(probe, &Clock::LoadingStart);
        events->OnLoadingEnd.Subscribe(probe, &Clock::LoadingEnd);
        events->OnInit.Subscribe(probe, &Clock::Init);
        clock = probe;
    }
    struct Clock final : engine::Component {
        // -1 means the event has not arrived, which the tests check as a time below 0. A repeated
        // event overwrites the earlier time.
        double loadingStart = -1, loadingEnd = -1, init = -1;
        void LoadingStart() { loadingStart = engine::Time::time(); }
        void LoadingEnd() { loadingEnd = engine::Time::time(); }
        void Init() { init = engine::Time::time(); }
    };
    // True only with the circle at full size and all four shades at their outer places, compared
    // exactly, so a transition that is still moving counts as not open. Closed means a circle of
    // size 0 and shades at 1000 instead of 2075.
    bool Open() const {
        return circle->sizeDelta == engine::Vector2(4500, 4500) &&
               shadeRects[0]->anchoredPosition == engine::Vector2(0, 2075) &&
               shadeRects[1]->anchoredPosition == engine::Vector2(0, -2075) &&
               shadeRects[2]->anchoredPosition == engine::Vector2(-2075, 0) &&
               shadeRects[3]->anchoredPosition == engine::Vector2(2075, 0);
    }
    Clock* clock = nullptr;
};

TEST_F(LevelTransitionTest, ClosesLoadsAndOpensAtItsMarks) {
    Tap();
    events->Win();
    double t0 = engine::Time::time();
    levels->TransitionLevel();

    // The marks are 0.4 s for LoadingStart, with the screen closed, and 0.6 s for LoadingEnd and
    // Init; by 1.05 s the screen is open again.
    PlayUntil(t0, 0.37);
    EXPECT_LT(clock->loadingStart, 0);
    PlayUntil(t0, 0.42);
    EXPECT_NEAR(clock->loadingStart - t0, 0.4, 0.02);
    EXPECT_EQ(circle->sizeDelta, engine::Vector2(0, 0));
    EXPECT_EQ(shadeRects[0]->anchoredPosition, engine::Vector2(0, 1000));
    EXPECT_EQ(shadeRects[3]->anchoredPosition, engine::Vector2(1000, 0));
    EXPECT_EQ(manager->State(), State::Loading);
    // One more frame passes before the scene is asked which level it holds.
    Frame();
    EXPECT_EQ(LevelInScene(), "Level2");

    PlayUntil(t0, 0.58);
    EXPECT_LT(clock->loadingEnd, 0);
    PlayUntil(t0, 0.63);
    EXPECT_NEAR(clock->loadingEnd - t0, 0.6, 0.03);
    EXPECT_EQ(clock->init, clock->loadingEnd) << "Init follows LoadingEnd in the same step";
    EXPECT_EQ(manager->State(), State::Ready);

    PlayUntil(t0, 0.7);
    EXPECT_FALSE(Open());
    Tap();  // the screen is still opening: the tap starts the level all the same
    EXPECT_EQ(manager->State(), State::Playing);

    PlayUntil(t0, 1.05);
    EXPECT_TRUE(Open());
}

// The transition is requested with time already stopped, so 120 frames must neither fire
// LoadingStart nor move a shade. The scale is restored before the checks because this fixture has
// no teardown of its own to do it.
TEST_F(LevelTransitionTest, StandsStillWhileGameTimeDoes) {
    engine::Time::SetTimeScale(0);
    levels->TransitionLevel();
    Frame(120);
    engine::Time::SetTimeScale(1);
    EXPECT_LT(clock->loadingStart, 0);
    EXPECT_TRUE(Open());
}

TEST_F(LevelTransitionTest, TheResultButtonHidesItselfAndChangesTheLevel) {
    Tap();
    events->Fail();
    // The button of a fail is fully shown by 1.87 s, so two seconds are enough to click it.
    Seconds(2);
    ASSERT_TRUE(buttonGroup->blocksRaycasts);
    button->gameObject().GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(buttonGroup->blocksRaycasts);
    // Covers the whole transition, which is open again by 1.05 s.
    Seconds(1.1f);
    EXPECT_EQ(buttonGroup->alpha, 0);
    EXPECT_GT(clock->init, 0);
    EXPECT_EQ(LevelInScene(), "Level1") << "a fail replays the level";
}

TEST_F(LevelTransitionTest, ALevelJumpBeforeTheResultButtonShowsKeepsItHidden) {
    Tap();
    events->Win();
    Seconds(0.2f);
    levels->SetAndTransitionLevel(3);  // the console's jump
    // The jump comes at 0.2 s, long before the win's button would fade in at about 1.5 s. Waiting
    // two more seconds passes that moment, so a show still pending from the win would be seen.
    Seconds(2);
    EXPECT_EQ(LevelInScene(), "Level3");
    EXPECT_EQ(buttonGroup->alpha, 0);
    EXPECT_FALSE(buttonGroup->blocksRaycasts);
}

TEST_F(LevelTransitionTest, ALevelJumpDuringAResultPresentationStartsTheLevelAtRest) {
    struct Case {
        const char* name;
        // A member pointer lets one loop body fire either result.
        void (Framework::GameEvents::*result)();
        float jumpAfter;  // seconds into the presentation
    };
    // The times pick different stages. A win's banner moves until about 0.77 s. A fail darkens the
    // shade first, so 0.05 s falls before its banner starts and 0.5 s after.
    const Case cases[] = {
        {"win, its banner still moving", &Framework::GameEvents::Win, 0.2f},
        {"fail, its shade still darkening", &Framework::GameEvents::Fail, 0.05f},
        {"fail, its banner still moving", &Framework::GameEvents::Fail, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Tap();
        (events->*c.result)();
        Seconds(c.jumpAfter);
        levels->SetAndTransitionLevel(3);  // the console's jump
        Seconds(2);
        EXPECT_EQ(bannerText->text, "LEVEL 3");
        EXPECT_EQ(bannerRect->anchoredPosition, BANNER_REST);
        EXPECT_EQ(bannerText->fontSize, BANNER_FONT);
        EXPECT_EQ(shade->color.a, 0);
        EXPECT_EQ(messageText->fontSize, 0);
        EXPECT_EQ(messageText->color.a, 1);
        TearDown();
    }
}

}  // namespace
