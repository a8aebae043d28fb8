/*
 * Drops XP orbs near a player and steps frames to check when they start flying, when they count as
 * collected and how often their XP is reported. A probe on the event hub records the reports, so
 * tests can compare them with the orb's state and the player's points. An orb goes from Idle
 * through BeingCollected to Collected, then shrinks and is removed. SetUp runs a frame before any
 * orb is dropped, which lets the probe subscribe first.
 */
#include "game/player/XP.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerWorld.h"

namespace {

using engine::Vector3;
using XPState = XP::XPState;

/// Notes every XP report the hub delivers.
class XPProbe final : public engine::Component {
public:
    std::vector<int> reports;
    void OnStart() override { Framework::GameEvents::instance->OnCollectXP.Subscribe(this, &XPProbe::Heard); }
    void Heard(int xp) { reports.push_back(xp); }
};

class XPTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        probe = engine::GameObject::Create("Probe")->AddComponent<XPProbe>();
        Spawn("Templates/Ground");
        player = SpawnPlayer();
        Frame();
    }

    /// An orb at rest (no fall) at `at`.
    XP* Drop(Vector3 at) {
        engine::GameObject* orb = Spawn("Templates/XP", at);
        // Without gravity the orb keeps the height it was given, so the distances the tests rely
        // on hold until it flies.
        orb->GetComponent<engine::Rigidbody>()->useGravity = false;
        return orb->GetComponent<XP>();
    }

    Player* player = nullptr;
    XPProbe* probe = nullptr;
};

TEST_F(XPTest, AnOrbWaitsUntilThePlayerIsWithinFiftyOfIt) {
    // Measured to the point 3 above the player: 60 ahead and 3 below it.
    engine::Ref<XP> orb = Drop({0, 0, 60});
    Frame(2);
    EXPECT_EQ(orb->State(), XPState::Idle);
    player->transform().SetPosition({0, 0, 10.5f});  // 49.5 along z, 49.6 in all
    Frame();
    EXPECT_EQ(orb->State(), XPState::BeingCollected);
}

TEST_F(XPTest, AnOrbFliesToThePlayerAndReportsItsXPOnce) {
    StartPlaying();
    // A Ref rather than a raw pointer: the orb is removed during the test, and the reference then
    // tests false.
    engine::Ref<XP> orb = Drop({6, 0.5f, 20});
    int amount = orb->XPAmount();
    Seconds(2);
    // Comparing whole lists checks both the amount and that there was exactly one report.
    ASSERT_EQ(probe->reports, std::vector<int>{amount});
    EXPECT_EQ(player->Points(), amount);
    Seconds(0.2f);
    EXPECT_FALSE(orb) << "shrunk away and removed";
}

TEST_F(XPTest, AnOrbAlreadyAtTheTargetIsCollectedOnTheFrameAfterItStartsFlying) {
    StartPlaying();
    engine::Ref<XP> orb = Drop({0, 3, 1});
    Frame();  // finds its target
    Frame();  // starts flying: no test for arrival in this frame
    EXPECT_EQ(orb->State(), XPState::BeingCollected);
    EXPECT_TRUE(probe->reports.empty());
    Frame();
    EXPECT_EQ(orb->State(), XPState::Collected);
    EXPECT_EQ(probe->reports.size(), 1u);
}

TEST_F(XPTest, OrbsStandStillWhileTimeIsStoppedButOneAtTheTargetIsStillCollected) {
    StartPlaying();
    engine::Ref<XP> far = Drop({0, 1, 25});
    engine::Ref<XP> near = Drop({0, 3, 1});
    Frame(2);
    engine::Time::SetTimeScale(0);
    Frame();  // takes up the height the last tween step left
    Vector3 held = far->transform().position();
    Frame(30);
    EXPECT_EQ(far->transform().position(), held);
    EXPECT_EQ(near->State(), XPState::Collected);
    EXPECT_EQ(probe->reports.size(), 1u);
    EXPECT_EQ(near->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f)) << "the shrink waits for time";

    engine::Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_FALSE(near);
    EXPECT_NE(far->transform().position(), held);
}

TEST_F(XPTest, AnOrbArrivingAfterTheLevelEndedIsCollectedButItsXPIsLost) {
    StartPlaying();
    // The win comes before the drop, so the whole flight happens after play has ended.
    events->Win();
    engine::Ref<XP> orb = Drop({0, 3, 1});
    Frame(3);
    EXPECT_EQ(orb->State(), XPState::Collected);
    EXPECT_TRUE(probe->reports.empty());
    EXPECT_EQ(player->Points(), 0);
    Seconds(0.2f);
    EXPECT_FALSE(orb);
}

TEST_F(XPTest, TwoOrbsArrivingTogetherAreTwoReports) {
    StartPlaying();
    // Mirrored offsets put both orbs equally far from the target, so they arrive in the same
    // frame.
    Drop({0.2f, 3, 1});
    Drop({-0.2f, 3, 1});
    // One frame to find the target, one to start flying, one to arrive.
    Frame(3);
    EXPECT_EQ(probe->reports.size(), 2u);
}

// Does without the fixture, whose SetUp would spawn a player.
TEST(XPWithoutPlayerTest, AnOrbWithNoPlayerStaysIdle) {
    engine::Engine e;
    auto* orb = engine::GameObject::Create("Orb")->AddComponent<XP>();
    for (int i = 0; i < 10; ++i) e.RunFrame(1.0f / 60);
    EXPECT_EQ(orb->State(), XPState::Idle);
}

}  // namespace
