/*
 * Tests tweens by running frames of a fixed 0.1 s and reading the animated values afterwards. The
 * tween system advances a tween inside each engine frame, writing its value through a transform or
 * a setter, and drops it once it completes or is killed, unless it was told to stay. The cases
 * cover scaled and unscaled time, removed objects, callbacks that start or kill tweens, old
 * handles and the place of the tween step within a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.1f;

// GoogleTest builds a new fixture for each test, so the engine and tween system of one test are
// gone before the next creates its own.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { engine.AddSystem<TweenSystem>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    Transform& NewTransform(const char* name = "moved") { return GameObject::Create(name)->transform(); }

    Engine engine;
};

TEST_F(TweenTest, MovesFromTheValueAtStartToTheTargetThenCompletesOnce) {
    Transform& t = NewTransform();
    t.SetPosition({2, 0, 0});
    int completions = 0;
    // Linear from 2 to 12 over ten frames gives 7 after five. The three extra frames show that the
    // completion is not repeated.
    Tween::MoveX(t, 12, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(5);
    EXPECT_NEAR(t.position().x, 7, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(t.position().x, 12);
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadOut) {
    Transform& t = NewTransform();
    Tween::LocalMoveY(t, 10, 1.0f);
    Frames(5);
    EXPECT_NEAR(t.localPosition().y, 7.5f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdateEvenWithTimeStopped) {
    Transform& t = NewTransform();
    Time::SetTimeScale(0);
    bool done = false;
    Tween::Scale(t, 3, 0).OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        Transform& a = NewTransform("a");
        Transform& b = NewTransform("b");
        int callbacks = 0;
        Tween::LocalMoveZ(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
        Tween::Scale(a, 2, 1).OnComplete([&] { ++callbacks; });
        Tween::LocalMoveZ(b, 10, 1).SetEase(Ease::Linear);
        Frames(5);

        // Counts both tweens of a. With completion they jump to their end values and run their
        // callbacks; without it the move stops halfway at 5.
        EXPECT_EQ(Tween::Kill(&a, complete), 2);
        EXPECT_EQ(callbacks, complete ? 2 : 0);
        EXPECT_NEAR(a.localPosition().z, complete ? 10 : 5, 1e-4f);
        Frames(2);
        EXPECT_NEAR(a.localPosition().z, complete ? 10 : 5, 1e-4f) << "a killed tween stays still";
        EXPECT_NEAR(b.localPosition().z, 7, 1e-4f) << "other targets keep running";
        // Ends b's unfinished tween so that the second pass starts with none running.
        Tween::Kill(&b);
    }
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        float speed = 0, force = 0, other = 0;
        GameObject* enemy = GameObject::Create("enemy");
        std::vector<std::string> completed;
        // The tweens hold references to variables of this loop pass, so none may outlive it: two
        // are killed and the third finishes within the 12 frames.
        auto floatTween = [&](float& v, const char* id) {
            return Tween::To(enemy, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
                .SetId(id)
                .OnComplete([&completed, id] { completed.push_back(id); });
        };
        floatTween(speed, "121");
        floatTween(force, "121");
        floatTween(other, "122");
        Frames(2);

        EXPECT_EQ(Tween::KillById("121", complete), 2);
        EXPECT_EQ(completed.size(), complete ? 2u : 0u);
        EXPECT_NEAR(speed, complete ? 1.0f : 0.36f, 1e-5f);  // quad-out at 0.2
        EXPECT_EQ(Tween::KillById("121", complete), 0);
        Frames(10);
        EXPECT_FLOAT_EQ(other, 1) << "another identifier runs to its end";
    }
}

TEST_F(TweenTest, TweenOfARemovedObjectIsDroppedWithoutTouchingIt) {
    GameObject* orb = GameObject::Create("orb");
    int setterCalls = 0, completions = 0;
    float value = 0;
    Tween::To(orb, [&] { return value; }, [&](float v) { value = v; ++setterCalls; }, 5.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    Tween::Scale(orb->transform(), 0, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    Destroy(orb);
    Frames(1);  // the object is removed at the end of this frame
    // Taken after the frame that removes the object, since the tween may still run during that
    // frame.
    const int callsBefore = setterCalls;
    Frames(20);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::RunningCount(), 0u);
    EXPECT_EQ(Tween::KillById("anything", true), 0);
}

TEST_F(TweenTest, KillWithCompletionOfARemovedObjectRunsNothing) {
    GameObject* shell = GameObject::Create("shell");
    bool completed = false;
    Tween::MoveZ(shell->transform(), 30, 1).SetId("shell").OnComplete([&] { completed = true; });
    Destroy(shell);
    // Removal comes at the end of the frame, after the tweens were updated, so the tween is still
    // counted below, but its callback must not run.
    Frames(1);
    EXPECT_EQ(Tween::KillById("shell", true), 1) << "the stale tween is still listed until its next update";
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    Tween::LocalMoveY(scaled, 1, 0.5f);
    bool done = false;
    Tween::LocalMoveY(unscaled, 1, 0.5f).SetUnscaledTime().OnComplete([&] { done = true; });
    Time::SetTimeScale(0);
    Frames(6);
    EXPECT_FLOAT_EQ(scaled.localPosition().y, 0);
    EXPECT_FLOAT_EQ(unscaled.localPosition().y, 1);
    EXPECT_TRUE(done);

    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_FLOAT_EQ(scaled.localPosition().y, 1);
}

TEST_F(TweenTest, ChainedTweenStartsFromTheEndOfTheFirstAndMovesFromTheNextFrame) {
    Transform& t = NewTransform();
    // The second tween is created during the update that ends the first and is not advanced in it.
    // So the third frame still shows 1.8, and the fourth shows 1.8 - 0.8 / 3, about 1.533.
    Tween::Scale(t, 1.8f, 0.3f).OnComplete([&t] { Tween::Scale(t, 1, 0.3f).SetEase(Ease::Linear); });
    Frames(3);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.8f);
    EXPECT_EQ(Tween::RunningCount(), 1u);
    Frames(1);
    EXPECT_NEAR(t.localScale().x, 1.8f - 0.8f / 3, 1e-4f);
    Frames(2);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensDuringTheUpdate) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    bool bCompleted = false;
    // The tween of a ends in the first frame and its callback finishes b within the same update,
    // so b's own callback runs nested inside it.
    Tween::LocalMoveY(a, 1, 0.1f).OnComplete([&b] { Tween::Kill(&b, true); });
    Tween::LocalMoveY(b, 5, 10).OnComplete([&] { bCompleted = true; });
    Frames(1);
    EXPECT_TRUE(bCompleted);
    EXPECT_FLOAT_EQ(b.localPosition().y, 5);
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenTest, LocalRotationTurnsTheShortWay) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    Frames(5);
    float y = t.localEulerAngles().y;
    // Halfway from 350 to 10 by the short way is 0, which may read as just above 0 or just below
    // 360. The long way would be at 180.
    EXPECT_NEAR(std::min(y, 360 - y), 0, 1e-2f);
    Frames(5);
    EXPECT_NEAR(t.localEulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, AFinishedTweenKeptAliveStaysUntilKilled) {
    Transform& t = NewTransform();
    Tweener kept = Tween::LocalMoveY(t, 2, 0.2f).SetAutoKill(false);
    Frames(4);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(kept.IsComplete());
    kept.Kill(true);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
    Transform& t = NewTransform();
    Tweener first = Tween::LocalMoveY(t, 1, 0);
    Frames(1);
    ASSERT_FALSE(first.IsActive());
    Tweener second = Tween::LocalMoveY(t, 3, 1).SetId("second");
    // Both calls go through the finished tween's handle and must do nothing, so the second tween
    // keeps its own identifier and stays active.
    first.SetId("first").Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(Tween::KillById("first"), 0);
    EXPECT_EQ(Tween::KillById("second"), 1);
}

/// Starts a tween in its frame step and records what the late frame sees.
struct FrameOrderProbe : Component {
    float seenInLateFrame = -1;
    void OnFrame() override {
        // Started on the second frame, the tween must already stand at 0.1 in that frame's late
        // step. A tween update before OnFrame or after OnLateFrame would leave 0 there.
        if (Time::frameCount() == 2) Tween::LocalMoveY(transform(), 1, 1).SetEase(Ease::Linear);
    }
    void OnLateFrame() override { seenInLateFrame = transform().localPosition().y; }
};

TEST_F(TweenTest, TweensMoveAfterTheFrameStepAndBeforeTheLateFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<FrameOrderProbe>();
    Frames(2);
    EXPECT_NEAR(probe->seenInLateFrame, kFrame, 1e-5f);
}

TEST(TweenWithoutSystem, StartingOneIsRefusedWithALogLine) {
    Debug::SetQuiet(true);
    Engine engine;
    Debug::Capture capture;
    Transform& t = GameObject::Create("x")->transform();
    // The refused start still returns a handle, so the chained call works, but the handle is
    // inactive.
    Tweener tween = Tween::LocalMoveY(t, 1, 1).SetId("x");
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(capture.Contains("No tween system"));
    Debug::SetQuiet(false);
}

}  // namespace
