/*
 * Checks when coroutines started on a component resume, and what ends them. Each test builds an
 * engine, starts routines on a component and steps frames of a sixtieth of a second, then reads
 * counters that the routines raise after each wait. The counters live in the component, so they
 * can be read while a routine is still suspended.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Waiter : Component {
    int scaledDone = 0, realDone = 0, frames = 0;
    bool endOfFrameSeen = false;
    Routine Scaled() {
        co_await WaitSeconds(1);
        ++scaledDone;
    }
    Routine Real() {
        co_await WaitSecondsRealtime(1);
        ++realDone;
    }
    Routine CountFrames() {
        // Has no end of its own, so the count stops rising only when the engine drops the routine.
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

}  // namespace

TEST(Routines, RealTimeWaitsRunWhileScaledOnesStandStill) {
    Engine engine;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    w->StartRoutine(w->Real());
    Time::SetTimeScale(0);
    // 70 frames are about 1.17 real seconds, enough for the one-second real wait, while scaled
    // time gains nothing.
    for (int i = 0; i < 70; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(w->realDone, 1);
    EXPECT_EQ(w->scaledDone, 0);
    Time::SetTimeScale(1);
    // One frame more than the 60 that make a second, as spare for float rounding.
    for (int i = 0; i < 61; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(w->scaledDone, 1);
}

TEST(Routines, StartRunsToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    Engine engine;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->CountFrames());
    // The body has already run up to its first wait, which comes before the increment.
    EXPECT_EQ(w->frames, 0);
    for (int i = 0; i < 5; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(w->frames, 5);
}

TEST(Routines, StopWithTheirOwnerOrWhenItsObjectIsDeactivated) {
    Engine engine;
    auto* a = GameObject::Create("a")->AddComponent<Waiter>();
    auto* b = GameObject::Create("b")->AddComponent<Waiter>();
    a->StartRoutine(a->CountFrames());
    b->StartRoutine(b->CountFrames());
    engine.RunFrame(1 / 60.0f);
    Destroy(&a->gameObject());
    b->gameObject().SetActive(false);
    engine.RunFrame(1 / 60.0f);  // a still runs this frame; it is removed at its end
    EXPECT_EQ(engine.routines().count(), 0u);
    b->gameObject().SetActive(true);
    engine.RunFrame(1 / 60.0f);
    // The one count dates from the first frame: switching the object back on does not revive its
    // routine.
    EXPECT_EQ(b->frames, 1);
}

TEST(Routines, EndOfFrameResumesAfterLateFrame) {
    Engine engine;
    struct Late : Component {
        std::vector<std::string> order;
        void OnLateFrame() override { order.push_back("late"); }
        Routine AtEnd() {
            co_await EndOfFrame();
            order.push_back("end");
        }
    };
    auto* l = GameObject::Create("l")->AddComponent<Late>();
    l->StartRoutine(l->AtEnd());
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(l->order, (std::vector<std::string>{"late", "end"}));
}
