/*
 * Drives an Animator through triggers, parameters and engine frames, then reads back its state
 * name, state time and figure pose. Each test gets a fresh engine from the fixture, and the
 * animators advance through that engine's frames at 60 per second. Tests that measure playback run
 * one extra frame after the trigger, so that timing begins from a started state.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

class AnimatorTest : public ::testing::Test {
protected:
    Animator* Make() { return GameObject::Create("Character")->AddComponent<Animator>(); }
    // The added 0.5 rounds to the nearest frame, so a product slightly under a whole number loses
    // none: 0.1 seconds gives 6 frames.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.RunFrame(1.0f / 60);
    }
    Engine engine;
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndDyingIsFinal) {
    Animator* a = Make();
    EXPECT_EQ(a->currentState(), "Idle");
    struct Step {
        const char* trigger;
        const char* expected;
    };
    // The steps share one animator and build on each other. Die has to come before the last two,
    // which show that later triggers no longer leave it.
    for (Step s : {Step{"Walk", "Walk"}, Step{"Shooter", "Shooter"}, Step{"Win", "Win"}, Step{"Die", "Die"},
                   Step{"Walk", "Die"}, Step{"Win", "Die"}}) {
        a->SetTrigger(s.trigger);
        EXPECT_EQ(a->currentState(), s.expected) << "after " << s.trigger;
    }
}

TEST_F(AnimatorTest, UnknownTriggerIsReportedOnceAndIgnored) {
    Animator* a = Make();
    a->SetTrigger("Walk");
    // Capturing starts after the valid trigger, so the single line counted below comes from the
    // two unknown ones.
    Debug::Capture log;
    a->SetTrigger("Dance");
    a->SetTrigger("Dance");
    EXPECT_EQ(a->currentState(), "Walk");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Dance"));
}

TEST_F(AnimatorTest, AnimSpeedAndTimeScaleDrivePlayback) {
    Animator* normal = Make();
    Animator* fast = Make();
    fast->SetFloat("AnimSpeed", 2);
    EXPECT_FLOAT_EQ(normal->GetFloat("AnimSpeed"), 1);
    EXPECT_FLOAT_EQ(normal->GetFloat("Unset"), 0);
    normal->SetTrigger("Walk");
    fast->SetTrigger("Walk");
    engine.RunFrame(1.0f / 60);  // starts them
    Run(1);
    EXPECT_NEAR(fast->stateTime(), 2 * normal->stateTime(), 1e-3f);
    float before = normal->stateTime();
    // Frames go on running at scale 0, but the state time must not move. The scale is set through
    // a static call rather than on this engine, so it is put back before the test ends.
    Time::SetTimeScale(0);
    Run(1);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(normal->stateTime(), before) << "poses stand still while game time is frozen";
}

TEST_F(AnimatorTest, OffsetShiftsTheWalkCycle) {
    Animator* a = Make();
    Animator* b = Make();
    a->SetTrigger("Walk");
    b->SetTrigger("Walk");
    b->SetFloat("Offset", 0.5f);  // half a cycle: the other leg forward
    engine.RunFrame(1.0f / 60);
    Run(0.1f);
    FigurePose pa = a->CurrentPose(), pb = b->CurrentPose();
    // Without this check, two legs both standing at zero would pass the mirror test below.
    EXPECT_GT(std::abs(pa.leftLeg), 1);
    EXPECT_NEAR(pa.leftLeg, -pb.leftLeg, 1e-2f);
}

TEST_F(AnimatorTest, DyingFigureEndsLyingDown) {
    // One second is enough for the fall to reach its full 90 degrees and stop there exactly.
    Animator* a = Make();
    a->SetTrigger("Die");
    engine.RunFrame(1.0f / 60);
    Run(1);
    EXPECT_FLOAT_EQ(a->CurrentPose().fall, 90);
}
