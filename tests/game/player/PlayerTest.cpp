/*
 * Checks the player's walk, steering, experience, hit points, death, win and upgrades against the
 * real player template. SetUp builds the overlay, a probe on the hub's events, the ground and the
 * player, then runs one frame so that they have started. The tests drive the player through queued
 * pointer input, hub events or direct calls. Effects of events and calls are often checked before
 * another frame runs, while movement, animation and tweens are given frames first.
 */
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/CircleShadow.h"
#include "game/player/PlayerCollisionDetection.h"
#include "game/player/PlayerWorld.h"
#include "support/SignalProbe.h"

namespace {

using engine::Vector3;

/// Counts the hub's level-ups and failures.
class EventProbe final : public engine::Component {
public:
    int levelUps = 0, fails = 0;
    // Subscribing waits for the start, so events raised before the probe's first frame are not
    // counted.
    void OnStart() override {
        Framework::GameEvents::instance->OnLevelUp.Subscribe(this, &EventProbe::LevelUp);
        Framework::GameEvents::instance->OnFail.Subscribe(this, &EventProbe::Fail);
    }
    void LevelUp() { ++levelUps; }
    void Fail() { ++fails; }
};

class PlayerTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeHud();
        probe = engine::GameObject::Create("Probe")->AddComponent<EventProbe>();
        Spawn("Templates/Ground");
        player = SpawnPlayer();
        Frame();  // the first frame: starts, Init
    }

    engine::Collider* BodyCollider() const {
        // Relies on the template's hierarchy: the collider sits on the first child of the player's
        // first child.
        return player->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Collider>();
    }
    std::string AnimatorState() const {
        return player->gameObject().GetComponentInChildren<engine::Animator>()->currentState();
    }
    /// A contact with an object of this tag, as the physics engine reports it.
    void Touch(const char* tag) {
        auto* other = engine::GameObject::Create("Other");
        other->SetTag(tag);
        auto* collider = other->AddComponent<engine::SphereCollider>();
        // Calling the handler directly makes the contact count at once, without a physics step.
        // The other object stays in the world at the origin, so frames run afterwards would
        // include its collider.
        BodyCollider()->gameObject().GetComponent<PlayerCollisionDetection>()->OnTriggerEnter(*collider);
    }

    Player* player = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(PlayerTest, StandsStillWithItsGunsPausedUntilTheFirstTapStartsWalkGunsAndAcceleration) {
    Seconds(1);
    EXPECT_EQ(player->transform().position(), Vector3::zero());
    EXPECT_FALSE(player->IsAccelerating());
    EXPECT_TRUE(gun->IsPaused());

    StartPlaying();
    EXPECT_TRUE(player->IsAccelerating());
    EXPECT_EQ(AnimatorState(), "Walk");
    EXPECT_FALSE(gun->IsPaused());
    Seconds(1);
    // A second at 3.5 would give 3.5 units; the slower first steps take off about 0.09.
    EXPECT_GT(player->transform().position().z, 3);
}

TEST_F(PlayerTest, ForwardSpeedGrowsByOnePerPhysicsStepUpToItsTop) {
    // The tap is queued by hand because Tap() runs frames of 1/60 s, which do not line up with
    // physics steps of 0.02 s.
    engine::Input::QueuePointerDown({270, 480});
    Frame(1, 0.02f);  // one step before the tap is seen, then the tap
    engine::Input::QueuePointerUp({270, 480});
    const float expected[] = {1, 2, 3, 3.5f, 3.5f, 3.5f};
    float walked = 0;
    for (float speed : expected) {
        Frame(1, 0.02f);  // exactly one physics step
        EXPECT_FLOAT_EQ(player->Speed().z, speed);
        // The position moves by the speed already raised in the same step: 1 + 2 + 3 + 3 x 3.5 =
        // 16.5, times 0.02 gives 0.33 units.
        walked += speed * 0.02f;
    }
    EXPECT_NEAR(player->transform().position().z, walked, 1e-5f);
    EXPECT_FLOAT_EQ(player->MaxSpeed(), 3.5f);
}

TEST_F(PlayerTest, TheCorridorStopsARightwardDragPastItsEdgeAndObeysALeftwardOne) {
    player->transform().SetPosition({10.2f, 0, 0});
    StartPlaying();
    Press({270, 480});
    for (int x = 280; x <= 380; x += 10) MoveTo({static_cast<float>(x), 480});
    EXPECT_FLOAT_EQ(player->transform().position().x, 10.2f);
    EXPECT_EQ(player->Speed().x, 0);

    MoveTo({300, 480});
    MoveTo({220, 480});
    // A frame is shorter than a physics step, so a single one may pass without moving the player;
    // three frames contain at least two steps.
    Frame();
    EXPECT_LT(player->transform().position().x, 10.2f);
}

TEST_F(PlayerTest, TheSidewaysTargetIsClampedToFiftyUnitsASecond) {
    StartPlaying();
    // The first frame of a drag of `pixels` from a finger at rest.
    auto firstFrameSpeed = [&](float pixels) {
        Press({100, 480});
        MoveTo({100 + pixels, 480});
        // After one frame the speed has covered just part of the way to its target, so the drags
        // are compared with each other and not with 50.
        float speed = player->Speed().x;
        Release();
        Seconds(2);  // the sideways speed settles back to rest
        return speed;
    };
    // The target is the drag as a share of the screen's width, times 2000: 13.5 of 540 pixels is
    // 0.025, which gives 50. A quarter of the screen would give 500 and must end up the same as
    // 50, while 6.75 pixels give 25 and half the speed.
    float atTheLimit = firstFrameSpeed(540 * 50.0f / 2000);  // exactly 50 units/s
    float quarterScreen = firstFrameSpeed(540 / 4.0f);       // 500 units/s before the clamp
    float halfTheLimit = firstFrameSpeed(540 * 25.0f / 2000);
    EXPECT_GT(atTheLimit, 0);
    EXPECT_NEAR(quarterScreen, atTheLimit, 1e-3f);
    EXPECT_NEAR(halfTheLimit, atTheLimit / 2, 1e-3f);
}

TEST_F(PlayerTest, ADragOnAScreenOfNoWidthLeavesTheSteeringAtRest) {
    StartPlaying();
    engine::Screen::SetSize(0, 960);  // a window minimised to nothing
    Press({270, 480});                // held still: no distance over no width
    MoveTo({300, 480});               // a distance over no width
    Release();
    engine::Screen::SetSize(540, 960);
    // Zero over zero is not a number and 30 over zero is infinite. Either would spread into speed
    // and position, and a NaN never equals 0, so this line catches it.
    EXPECT_EQ(player->Speed().x, 0);
    EXPECT_TRUE(std::isfinite(player->transform().position().x));
}

TEST(PlayerLevelsTest, ThresholdsOfTheFirstTenLevels) {
    // Totals since the start, not the points needed per level: level 2 ends at 120, which is 80
    // after level 1. Below level 1 there is no threshold and the result is -1.
    const int totals[] = {40, 120, 226, 359, 519, 705, 918, 1158, 1424, 1717};
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(Player::LevelUpPoints(level), totals[level - 1]) << level;
    EXPECT_EQ(Player::LevelUpPoints(0), -1);
    EXPECT_EQ(Player::LevelUpPoints(-4), -1);
}

TEST_F(PlayerTest, XPFillsTheBarAndLevelsUpAtTheThreshold) {
    StartPlaying();
    barSlider->SetRange(0, 1);
    events->CollectXP(39);
    EXPECT_EQ(player->Level(), 1);
    // The bar shows the share between the previous threshold and the next. With -1 as the previous
    // one this is (39 + 1) / (40 + 1), and after the level-up below it is (45 - 40) / (120 - 40).
    EXPECT_FLOAT_EQ(barSlider->value(), 40.0f / 41);  // the bar of level 1 counts from -1
    EXPECT_EQ(probe->levelUps, 0);

    events->CollectXP(6);
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(player->Points(), 45);
    EXPECT_FLOAT_EQ(barSlider->value(), 5.0f / 80);
    EXPECT_EQ(probe->levelUps, 1);
    EXPECT_EQ(labelText->text, "2");
}

TEST_F(PlayerTest, OneOrbGainsAtMostOneLevelAndOverfillsTheBar) {
    StartPlaying();
    // The threshold is tested once per orb, so 200 points pass both 40 and 120 but raise one
    // level. The next orb brings 201, which is past 120 and short of 226, so it gives exactly one
    // more.
    events->CollectXP(200);
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(probe->levelUps, 1);
    EXPECT_EQ(barSlider->value(), 1) << "(200 - 40) / 80 = 2 shows a full bar";
    events->CollectXP(1);  // the second threshold (120) was crossed long ago
    EXPECT_EQ(player->Level(), 3);
}

TEST_F(PlayerTest, ALevelUpPopsThePlayerAndPlaysItsEffect) {
    StartPlaying();
    // Reaching the threshold exactly is enough for a level-up.
    events->CollectXP(40);
    Seconds(0.2f);
    // 12 frames in, the pop is near its peak; 15 more take it past its end and back to 1.
    EXPECT_NEAR(player->transform().localScale().x, 1.33f, 0.02f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 1);
    EXPECT_TRUE(player->transform().GetChild(2)->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(PlayerTest, EachEnemyContactCostsOneHitPointAndTheLastOneFailsTheLevel) {
    StartPlaying();
    int hp = player->Hp();
    ASSERT_GE(hp, 1);
    Touch("Untagged");
    Touch("Ground");
    EXPECT_EQ(player->Hp(), hp);
    // Leaves one hit point while using both harmful tags: with 3 at the start, one hit comes from
    // an enemy and one from a projectile.
    for (int i = 1; i < hp; ++i) Touch(i % 2 ? "Enemy" : "EnemyProjectile");
    EXPECT_TRUE(player->isAlive);
    EXPECT_EQ(probe->fails, 0);

    Touch("Enemy");
    EXPECT_FALSE(player->isAlive);
    EXPECT_EQ(state(), State::Fail);
    EXPECT_EQ(probe->fails, 1);

    Touch("Enemy");  // hit points keep falling, nothing else happens
    EXPECT_EQ(player->Hp(), -1);
    EXPECT_EQ(probe->fails, 1);
}

TEST_F(PlayerTest, HitsLevelUpsAndTheDeathAreSignalledWithWhatIsLeftAndWhere) {
    // Created before the first tap, whose two frames let it start before anything is signalled.
    auto* signals = engine::GameObject::Create("Signals")->AddComponent<SignalProbe>();
    StartPlaying();
    player->transform().SetPosition({2, 0, 7});
    events->CollectXP(Player::LevelUpPoints(1));
    Touch("Ground");
    Touch("Enemy");
    player->DecreaseHP(0);  // no hit
    // Taking all that is left reports the hit with 0 first and the death after it. No frame has
    // run since the move, so the places are exactly where the player was put.
    player->DecreaseHP(player->Hp());
    std::vector<std::string> expected{"level 2", "hit 2", "hit 0", "death"};
    EXPECT_EQ(signals->heard, expected);
    EXPECT_EQ(signals->places, (std::vector<Vector3>{{2, 0, 7}, {2, 0, 7}}));
}

TEST_F(PlayerTest, ASolidContactCostsOneHitPointHoweverLongItLasts) {
    StartPlaying();
    int hp = player->Hp();
    auto* enemy = engine::GameObject::Create("Enemy");
    enemy->SetTag("Enemy");
    enemy->transform().SetPosition({0, 1, 3});
    auto* body = enemy->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    enemy->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    for (int i = 0; i < 60; ++i) {
        // Set again every frame, because the collision would otherwise slow the enemy and end the
        // push. The gap of 3 closes at up to 6 + 3.5 units/s, about a third of a second, and the
        // rest of the 60 frames press on. The cost must therefore come from the start of the
        // contact, not from each step of it.
        body->SetVelocity({0, 0, -6});  // keeps pushing into the player
        Frame();
    }
    EXPECT_EQ(player->Hp(), hp - 1);
}

TEST_F(PlayerTest, DeathStopsEverythingAndHidesTheBarAndShadow) {
    StartPlaying();
    Seconds(1);
    // Makes sure the shadow is visible first, so that an alpha of 0 after the death means
    // something.
    ASSERT_GT(player->gameObject().GetComponent<CircleShadow>()->ShadowAlpha(), 0);
    EXPECT_EQ(barGroup->alpha, 1);
    player->DecreaseHP(player->Hp());
    EXPECT_FALSE(player->isAlive);
    EXPECT_EQ(player->Speed(), Vector3::zero());
    EXPECT_TRUE(gun->IsPaused());
    EXPECT_EQ(barGroup->alpha, 0);
    EXPECT_EQ(player->gameObject().GetComponent<CircleShadow>()->ShadowAlpha(), 0);
    EXPECT_TRUE(BodyCollider()->isTrigger);
    // The animator changes state during a frame, unlike the values above, which change inside
    // DecreaseHP.
    Frame();
    EXPECT_EQ(AnimatorState(), "Die");
    Vector3 at = player->transform().position();
    Tap();  // a dead player ignores taps
    Seconds(1);
    EXPECT_EQ(player->transform().position(), at);
    EXPECT_TRUE(gun->IsPaused());
}

TEST_F(PlayerTest, DeathHappensOnlyWhilePlaying) {
    // The damage exceeds what is left, so nothing but the state of the game can keep the player
    // alive.
    player->DecreaseHP(player->Hp() + 5);  // still Ready
    EXPECT_TRUE(player->isAlive);
    StartPlaying();
    events->Win();
    player->DecreaseHP(100);
    EXPECT_TRUE(player->isAlive);
    EXPECT_EQ(state(), State::Win);
    EXPECT_EQ(probe->fails, 0);
}

TEST_F(PlayerTest, AWinStopsThePlayerAndLaterTapsDoNotRestartIt) {
    StartPlaying();
    Seconds(1);
    ASSERT_GT(player->gameObject().GetComponent<CircleShadow>()->ShadowAlpha(), 0);
    events->Win();
    EXPECT_EQ(player->Speed(), Vector3::zero());
    EXPECT_TRUE(gun->IsPaused());
    // As after a death, the body becomes a trigger and no longer blocks anything.
    EXPECT_TRUE(BodyCollider()->isTrigger);
    EXPECT_EQ(player->gameObject().GetComponent<CircleShadow>()->ShadowAlpha(), 0);
    Frame();
    EXPECT_EQ(AnimatorState(), "Win");
    Vector3 at = player->transform().position();
    Tap();  // e.g. on the result button
    Seconds(1);
    EXPECT_EQ(player->transform().position(), at);
    EXPECT_EQ(AnimatorState(), "Win");
    EXPECT_TRUE(gun->IsPaused());
}

TEST_F(PlayerTest, BonusUpgradesRaiseTheMultipliersAndThePowerLevel) {
    StartPlaying();
    // The gun's table holds 3 at index 3, and it is the only gun on the rack, so the player's
    // power level starts from 3.
    gun->Arm(3);  // power level 3
    EXPECT_FLOAT_EQ(player->GetPowerLevel(), 3);
    events->Upgrade("Damage");
    events->Upgrade("Damage");
    events->Upgrade("Shotgun");  // a gun's item: not the player's business
    // Upgrades of one kind add up, giving 1.2 and not 1.1 x 1.1 = 1.21. The sum is written in
    // steps because floats are compared exactly here.
    EXPECT_EQ(player->damageMultiplier, 1.0f + 0.1f + 0.1f);
    EXPECT_EQ(player->fireRateMultiplier, 1);
    EXPECT_FLOAT_EQ(player->GetPowerLevel(), 3 * 1.2f);
    events->Upgrade("FireRate");
    // The two kinds multiply each other: 3 x 1.2 x 1.1 = 3.96.
    EXPECT_FLOAT_EQ(player->GetPowerLevel(), 3 * 1.2f * 1.1f);
}

TEST_F(PlayerTest, InitClearsThePointsAndMakesTheBodySolidAgain) {
    StartPlaying();
    events->CollectXP(45);
    events->Win();
    // The win has to make the body a trigger first, or the check after Init would prove nothing.
    ASSERT_TRUE(BodyCollider()->isTrigger);
    events->LoadingStart();
    events->LoadingEnd();
    events->Init();
    EXPECT_EQ(player->Points(), 0);
    EXPECT_EQ(player->Level(), 2) << "a level keeps its player; only the points go";
    EXPECT_FALSE(BodyCollider()->isTrigger);
    EXPECT_EQ(barSlider->value(), 0);
    EXPECT_EQ(labelText->text, "1");
}

TEST_F(PlayerTest, TheBodyIsEnlargedForANarrowScreenAtCreation) {
    float portraitBody = player->transform().GetChild(0)->localScale().x;
    engine::Screen::SetSize(1080, 1080);  // a square screen: no enlargement
    float squareBody = SpawnPlayer()->transform().GetChild(0)->localScale().x;
    // Dividing the two cancels the template's own body scale and leaves the factor for 540 / 960 =
    // 9/16. The first player keeps the size it got at creation, although the screen has changed
    // since.
    EXPECT_NEAR(portraitBody / squareBody, 1.194f, 0.001f);
    // The enlargement sits on the body child, so the root stays at 1, the scale that the level-up
    // pop starts from and returns to.
    EXPECT_EQ(player->transform().localScale(), Vector3::one());
}

TEST(PlayerRecordTest, AFreshPlayerStartsAliveWithBothFactorsAtOne) {
    // A bare engine with no hub, overlay or template. No frame runs, so these values must hold as
    // soon as the component is added.
    engine::Engine e;
    EXPECT_EQ(Player::instance, nullptr);
    auto* p = engine::GameObject::Create("Player")->AddComponent<Player>();
    EXPECT_EQ(Player::instance, p);
    EXPECT_TRUE(p->isAlive);
    EXPECT_EQ(p->fireRateMultiplier, 1);
    EXPECT_EQ(p->damageMultiplier, 1);
}

}  // namespace
