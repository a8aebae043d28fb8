/*
 * Raises events on the hub one at a time and checks which subscribers hear them and what state the
 * state machine is left in. The fixture puts hub and state machine on one object, runs a frame so
 * that the state machine subscribes, and only then adds a probe that records its callbacks. GoTo
 * walks the machine to a starting state through hub calls alone; the probe hears those calls too,
 * so tests that compare its whole record clear it first. Callbacks run inside the raise, so
 * results are read right after it, with no frame in between.
 */
#include "game/framework/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/GameManager.h"

namespace {

using Framework::GameEvents;
using Framework::GameManager;
using State = GameManager::FrameworkState;

/// Counts what reaches it and notes the state each callback saw.
class Probe final : public engine::Component {
public:
    std::vector<std::string> heard;
    void Win() { heard.push_back("Win"); }
    void Fail() { heard.push_back("Fail"); }
    void LoadingStart() { heard.push_back("LoadingStart"); }
    void LoadingEnd() { heard.push_back("LoadingEnd"); }
    // The state is read inside the callback, so the record shows what held during the raise and
    // not after it. This needs a live GameManager instance.
    void Init() { heard.push_back(std::string("Init in ") + GameManager::StateName(GameManager::instance->State())); }
    void Pause() { heard.push_back("Pause"); }
    void Resume() { heard.push_back("Resume"); }
    void CollectXP(int xp) { heard.push_back("XP " + std::to_string(xp)); }
    void Upgrade(const std::string& item) { heard.push_back("Upgrade " + item); }
};

class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* framework = engine::GameObject::Create("Framework");
        events_ = framework->AddComponent<GameEvents>();
        manager_ = framework->AddComponent<GameManager>();
        engine_.RunFrame(1.0f / 60);  // starts: the state machine subscribes
        // Added after that frame so that the probe's handlers come behind the state machine's in
        // any list they share. The test of a state changed in the middle of a raise depends on
        // this order.
        probe_ = engine::GameObject::Create("Probe")->AddComponent<Probe>();
        auto& e = *events_;
        e.OnWin.Subscribe(probe_, &Probe::Win);
        e.OnFail.Subscribe(probe_, &Probe::Fail);
        e.OnLoadingStart.Subscribe(probe_, &Probe::LoadingStart);
        e.OnLoadingEnd.Subscribe(probe_, &Probe::LoadingEnd);
        e.OnInit.Subscribe(probe_, &Probe::Init);
        e.OnPause.Subscribe(probe_, &Probe::Pause);
        e.OnResume.Subscribe(probe_, &Probe::Resume);
    }

    /// Brings the state machine to a state through the hub alone.
    void GoTo(State target) {
        auto& e = *events_;
        // A load is accepted from every settled state, so GoTo works from wherever the last call
        // left the machine. If it is already Loading, this raise is dropped and the next line
        // still ends in Ready.
        e.LoadingStart();
        e.LoadingEnd();  // Ready
        if (target == State::Ready) return;
        // Playing is reached by way of Pause, since a resume from Pause ends in Playing. That
        // spares the fixture a tap and an input system. For Win the whole path is Loading, Ready,
        // Pause, Playing, Win.
        e.Pause();
        if (target == State::Pause) return;
        e.Resume();  // Playing
        if (target == State::Playing) return;
        if (target == State::Win) e.Win();
        if (target == State::Fail) e.Fail();
        if (target == State::Loading) e.LoadingStart();
    }

    // The pointers below do not own their components: once a test destroys the object and a frame
    // has run, they must not be used.
    engine::Engine engine_;
    GameEvents* events_ = nullptr;
    GameManager* manager_ = nullptr;
    Probe* probe_ = nullptr;
};

TEST_F(GameEventsTest, StateTableOfTheHandlers) {
    using Raise = void (*)(GameEvents&);
    const Raise win = [](GameEvents& e) { e.Win(); };
    const Raise fail = [](GameEvents& e) { e.Fail(); };
    const Raise loadingStart = [](GameEvents& e) { e.LoadingStart(); };
    const Raise loadingEnd = [](GameEvents& e) { e.LoadingEnd(); };
    const Raise pause = [](GameEvents& e) { e.Pause(); };
    const Raise resume = [](GameEvents& e) { e.Resume(); };
    struct Case {
        State from;
        Raise raise;
        State to;
    };
    // Each row reads: from this state, this raise, to that state. Rows with the same state on both
    // sides are raises that must change nothing, such as a Fail after a Win.
    const Case cases[] = {
        {State::Playing, win, State::Win},          {State::Playing, fail, State::Fail},
        {State::Ready, win, State::Ready},          {State::Win, fail, State::Win},
        {State::Fail, win, State::Fail},            {State::Ready, loadingStart, State::Loading},
        {State::Playing, loadingStart, State::Loading}, {State::Win, loadingStart, State::Loading},
        {State::Fail, loadingStart, State::Loading},    {State::Pause, loadingStart, State::Loading},
        {State::Loading, loadingEnd, State::Ready},  {State::Ready, loadingEnd, State::Ready},
        {State::Ready, pause, State::Pause},        {State::Playing, pause, State::Pause},
        {State::Win, pause, State::Win},            {State::Fail, pause, State::Fail},
        {State::Pause, pause, State::Pause},        {State::Loading, pause, State::Loading},
        {State::Pause, resume, State::Playing},     {State::Playing, resume, State::Playing},
    };
    // One machine serves all rows. GoTo passes through a load each time, so a row does not depend
    // on how the one before it ended.
    for (const auto& c : cases) {
        GoTo(c.from);
        // An assert, because a wrong starting state would make the rest of the row meaningless.
        ASSERT_EQ(manager_->State(), c.from);
        c.raise(*events_);
        EXPECT_EQ(manager_->State(), c.to) << "from " << GameManager::StateName(c.from);
    }
}

TEST_F(GameEventsTest, OnlyTheFirstResultOfALevelIsDelivered) {
    GoTo(State::Playing);
    probe_->heard.clear();
    // The first Win leaves the state at Win, and there neither a second Win nor a Fail is passed
    // on: three raises, one entry in the record.
    events_->Win();
    events_->Win();
    events_->Fail();
    EXPECT_EQ(probe_->heard, std::vector<std::string>{"Win"});
    EXPECT_EQ(manager_->State(), State::Win);
}

TEST_F(GameEventsTest, LoadingStartIsDroppedWhileLoading) {
    GoTo(State::Loading);
    // GoTo itself has just raised a LoadingStart that the probe heard; without clearing, the
    // record could not be empty.
    probe_->heard.clear();
    events_->LoadingStart();
    EXPECT_TRUE(probe_->heard.empty());
}

TEST_F(GameEventsTest, InitRightAfterLoadingEndPassesItsReadyGuard) {
    GoTo(State::Loading);
    probe_->heard.clear();
    // No frame runs between the two raises, so LoadingEnd must have set Ready by the time it
    // returns for Init to be heard in that state.
    events_->LoadingEnd();
    events_->Init();
    EXPECT_EQ(probe_->heard, (std::vector<std::string>{"LoadingEnd", "Init in Ready"}));
}

TEST_F(GameEventsTest, EverySubscriberOfARaiseRunsAfterAnEarlierOneChangedTheState) {
    // The state machine subscribed first and sets Win; the probe still hears it.
    GoTo(State::Playing);
    probe_->heard.clear();
    events_->Win();
    EXPECT_EQ(probe_->heard, std::vector<std::string>{"Win"});
}

TEST_F(GameEventsTest, TwiceSubscribedRunsTwiceAndOneUnsubscribeLeavesOne) {
    GoTo(State::Playing);
    probe_->heard.clear();
    // Traced: two subscriptions hear 3 twice, one is removed and 4 is heard once, the second is
    // removed and 5 is heard by nobody.
    events_->OnCollectXP.Subscribe(probe_, &Probe::CollectXP);
    events_->OnCollectXP.Subscribe(probe_, &Probe::CollectXP);
    events_->CollectXP(3);
    events_->OnCollectXP.Unsubscribe(probe_, &Probe::CollectXP);
    events_->CollectXP(4);
    events_->OnCollectXP.Unsubscribe(probe_, &Probe::CollectXP);
    events_->OnCollectXP.Unsubscribe(probe_, &Probe::CollectXP);  // not there: no change
    events_->CollectXP(5);
    EXPECT_EQ(probe_->heard, (std::vector<std::string>{"XP 3", "XP 3", "XP 4"}));
}

TEST_F(GameEventsTest, UnsubscribingIdentifiesTheObjectAndTheHandler) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<Probe>();
    // Three subscriptions now share OnWin: two handlers of this object and the Win handler of the
    // fixture's probe. Matching by object alone would remove both of the first, matching by
    // handler alone could remove the probe's. The "Fail" expected below comes from the Fail
    // handler bound to OnWin, not from a Fail raise.
    events_->OnWin.Subscribe(other, &Probe::Win);
    events_->OnWin.Subscribe(other, &Probe::Fail);
    events_->OnWin.Unsubscribe(other, &Probe::Win);
    GoTo(State::Playing);
    events_->Win();
    EXPECT_EQ(other->heard, std::vector<std::string>{"Fail"});
    // This record was not cleared and still holds the calls of GoTo, so only its last entry is
    // compared.
    EXPECT_EQ(probe_->heard.back(), "Win");
}

TEST_F(GameEventsTest, ASubscriptionMadeDuringARaiseCountsFromTheNextRaise) {
    static GameEvents* hub;
    static int calls;
    // The callbacks are static functions of a local struct and can reach only static variables.
    // Those outlive the test, so they are set again on every run.
    hub = events_;
    calls = 0;
    struct Late {
        static void Count(const std::string&) { ++calls; }
        static void AddLate(const std::string&) { hub->OnUpgrade.Subscribe(&Count); }
    };
    events_->OnUpgrade.Subscribe(&Late::AddLate);
    GoTo(State::Playing);
    // AddLate subscribes Count on every raise. The first raise adds one Count and calls none; the
    // second calls that one and adds another, so calls is 1 and not 2.
    events_->Upgrade("Damage");
    EXPECT_EQ(calls, 0);
    events_->Upgrade("FireRate");
    EXPECT_EQ(calls, 1);
}

TEST_F(GameEventsTest, ACallbackOfADestroyedComponentIsSkippedAndDropped) {
    GoTo(State::Playing);
    events_->OnCollectXP.Subscribe(probe_, &Probe::CollectXP);
    // Taken before the destruction, so the check below holds whatever else listens to the event.
    size_t before = events_->OnCollectXP.subscriberCount();
    engine::Destroy(&probe_->gameObject());
    engine_.RunFrame(1.0f / 60);  // removed at the end of the frame, without unsubscribing
    events_->CollectXP(1);        // would touch freed memory if it were called
    EXPECT_EQ(events_->OnCollectXP.subscriberCount(), before - 1);
}

TEST_F(GameEventsTest, ARaiseWithoutSubscribersOrStateMachineDoesNothing) {
    events_->EnemyDeath(true);  // nobody listens in the game
    // Hub and state machine share this object, so both instance pointers become null, and events_
    // and manager_ may not be used after the frame.
    engine::Destroy(&manager_->gameObject());
    engine_.RunFrame(1.0f / 60);
    ASSERT_EQ(GameManager::instance, nullptr);
    ASSERT_EQ(GameEvents::instance, nullptr);
    // A hub with no state machine beside it: LoadingStart must get by without one, and does not
    // reach even a subscribed probe.
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<GameEvents>();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    hub->OnLoadingStart.Subscribe(probe, &Probe::LoadingStart);
    hub->LoadingStart();
    EXPECT_TRUE(probe->heard.empty());
}

}  // namespace
