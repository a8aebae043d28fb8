/*
 * Exercises what guns inherit from Shooter, namely the firing timer, levels, bonuses, power levels
 * and the making of projectiles, using a gun that merely records its salvos. The fixture builds
 * the hub, the player and an empty rack by hand, and each test hangs its guns in that rack. Frames
 * have a chosen length, so a period can be counted in frames and compared with the recorded frame
 * numbers. Upgrades go in through the event hub, and the tests that send them call StartPlaying
 * first. A last test covers the damage setter of Projectile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Shooter.h"

namespace {

using Framework::GameEvents;
using Framework::GameManager;

// A projectile that only stores its colour. It has to be registered by name before a template that
// uses it is instantiated.
class TestProjectile final : public Projectile {
protected:
    engine::Color ProjectileColor() const override { return color; }
    void SetProjectileColor(engine::Color c) override { color = c; }

private:
    engine::Color color;
};

/// A gun that notes the frame of every salvo and can fire one projectile.
class TestGun final : public Shooter {
public:
    std::vector<uint64_t> salvoFrames;
    bool fireProjectile = false;
    Projectile* lastProjectile = nullptr;

    // A damage of 1 lets a multiplier be read straight off Damage(). The table is indexed by
    // level, so by default level 2 is worth 2 and level 5 is worth 15.
    void Set(float rate, std::array<float, 6> table = {0, 1, 2, 3, 6, 15}) {
        fireRate = rate;
        damage = 1;
        powerLevels = table;
    }
    // Stores the value unchecked, so that tests can also set levels outside the table.
    void SetLevel(int value) { level = value; }
    void SetTemplate(const engine::Template* t) { projectileTemplate.target = t; }

protected:
    void Shoot() override {
        salvoFrames.push_back(engine::Time::frameCount());
        // Stays null when no projectile could be made, which is how a test sees that nothing was
        // fired.
        if (fireProjectile) lastProjectile = InstantiateProjectile();
    }
};

/// A gun that sets no power levels of its own.
class TablelessGun final : public Shooter {
protected:
    void Shoot() override {}
};

class ShooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.AddSystem<engine::InputSystem>();
        auto* framework = engine::GameObject::Create("Framework");
        events_ = framework->AddComponent<GameEvents>();
        framework->AddComponent<GameManager>();
        auto* player = engine::GameObject::Create("Player");
        engine::GameObject::Create("Body", &player->transform());
        rack_ = engine::GameObject::Create("Guns", &player->transform());
        rack_->AddComponent<GunManager>();
        player_ = player->AddComponent<Player>();
    }

    // The object's name matters: an upgrade reaches the gun whose name it carries.
    TestGun* AddGun(const std::string& name, float rate, int level = 1) {
        auto* gun = engine::GameObject::Create(name, &rack_->transform())->AddComponent<TestGun>();
        gun->Set(rate);
        gun->SetLevel(level);
        return gun;
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_.RunFrame(dt);
    }

    /// The first tap: the game starts playing, so upgrades are delivered.
    void StartPlaying() {
        // Press and release are queued in separate frames, so each is handled by a frame of its
        // own.
        engine::Input::QueuePointerDown({270, 480});
        Frames(1);
        engine::Input::QueuePointerUp({270, 480});
        Frames(1);
        ASSERT_EQ(GameManager::instance->State(), GameManager::FrameworkState::Playing);
    }

    engine::Engine engine_;
    GameEvents* events_ = nullptr;
    Player* player_ = nullptr;
    engine::GameObject* rack_ = nullptr;
};

TEST_F(ShooterTest, FiresOncePerPeriodOfTheBonusRateAndDropsTheRemainder) {
    TestGun* gun = AddGun("StandardGun", 4);
    player_->fireRateMultiplier = 1.1f;  // a period of 1 / 4.4 s, 13.6 frames
    Frames(60);
    // Keeping the time past each period would bring the third salvo to frame 41.
    ASSERT_GE(gun->salvoFrames.size(), 3u);
    // Fourteen frames make 0.233 s, the first sum past the period of 0.227 s. The timer then
    // starts from zero, so the next gaps are 14 frames as well.
    EXPECT_EQ(gun->salvoFrames[0], 14u);
    EXPECT_EQ(gun->salvoFrames[1], 28u);
    EXPECT_EQ(gun->salvoFrames[2], 42u);
}

TEST_F(ShooterTest, ALevelZeroGunKeepsItsTimerAndAZeroRateGunNeverFires) {
    // Level 0 does not stop the timer or the salvos in Shooter itself: four periods of 15 frames
    // fit into the 60 run here.
    TestGun* unowned = AddGun("Shotgun", 4, 0);
    // A rate of 0 has no finite period and has to mean never, not every frame.
    TestGun* silent = AddGun("BigBang", 0);
    Frames(60);
    EXPECT_EQ(unowned->salvoFrames.size(), 4u);
    EXPECT_TRUE(silent->salvoFrames.empty());
}

TEST_F(ShooterTest, AFrameLongerThanThePeriodGivesOneSalvoAndRestartsTheTimer) {
    TestGun* gun = AddGun("StandardGun", 10);
    engine_.RunFrame(1.0f / 3);  // three periods long
    EXPECT_EQ(gun->salvoFrames.size(), 1u);
    // The long frame left 0.23 s over. Had the timer kept that, a second salvo would come in the
    // first of these frames.
    Frames(5);  // 5/60 s is less than a period
    EXPECT_EQ(gun->salvoFrames.size(), 1u);
}

TEST_F(ShooterTest, PausingHoldsTheTimerWhereItWas) {
    TestGun* gun = AddGun("StandardGun", 4);  // 15 frames a period
    Frames(10);
    rack_->GetComponent<GunManager>()->StopShooting();
    // Thirty frames are two whole periods, so a gun that ignored the pause would have fired by
    // now.
    Frames(30);
    EXPECT_TRUE(gun->salvoFrames.empty());
    rack_->GetComponent<GunManager>()->ResumeShooting();
    // With the 10 frames before the pause this makes 14, one short of a period. A timer that had
    // run on would fire here, and one that had been reset would still be silent after the two
    // frames that follow.
    Frames(4);
    EXPECT_TRUE(gun->salvoFrames.empty());
    Frames(2);  // the 15th and 16th running frames: the period ends among them
    EXPECT_EQ(gun->salvoFrames.size(), 1u);
}

TEST_F(ShooterTest, AnUpgradeNamingTheGunLevelsItAndFiresItInTheNextFrame) {
    // At a rate of 1 a period lasts 60 frames. The test runs only three, so a salvo can come from
    // nothing but the upgrade.
    TestGun* gun = AddGun("StandardGun", 1);
    TestGun* other = AddGun("Shotgun", 1);
    StartPlaying();
    events_->Upgrade("StandardGun");
    EXPECT_EQ(gun->Level(), 2);
    EXPECT_EQ(other->Level(), 1);
    // The upgrade is sent between frames, so this is still the number of the last frame run.
    uint64_t upgradeFrame = engine::Time::frameCount();
    Frames(1);
    ASSERT_EQ(gun->salvoFrames.size(), 1u);
    EXPECT_EQ(gun->salvoFrames[0], upgradeFrame + 1);
    EXPECT_TRUE(other->salvoFrames.empty());
}

TEST_F(ShooterTest, AnUpgradeWhilePausedFiresInTheFirstFrameAfterResuming) {
    TestGun* gun = AddGun("StandardGun", 1);
    StartPlaying();
    auto* rack = rack_->GetComponent<GunManager>();
    rack->StopShooting();
    events_->Upgrade("StandardGun");
    Frames(10);
    EXPECT_TRUE(gun->salvoFrames.empty());
    rack->ResumeShooting();
    // Only 13 frames have run in all, far fewer than the 60 of a period, so this salvo is the one
    // the upgrade left waiting.
    Frames(1);
    EXPECT_EQ(gun->salvoFrames.size(), 1u);
}

TEST_F(ShooterTest, BonusItemsChangeNoLevelButEveryGunsRateAndDamage) {
    TestGun* gun = AddGun("StandardGun", 4);
    StartPlaying();
    // These names match no gun. Each item raises a multiplier on the player by a tenth, which
    // takes the rate from 4 to 4.4 and the damage from 1 to 1.1.
    events_->Upgrade("FireRate");
    events_->Upgrade("Damage");
    EXPECT_EQ(gun->Level(), 1);
    EXPECT_FLOAT_EQ(gun->FireRate(), 4 * 1.1f);
    EXPECT_FLOAT_EQ(gun->Damage(), 1.1f);
}

TEST_F(ShooterTest, TheRackSumsThePowerLevelsOfEveryGunEvenWithoutATable) {
    auto* rack = rack_->GetComponent<GunManager>();
    AddGun("StandardGun", 4, 2);
    AddGun("Shotgun", 1, 1);
    AddGun("LightningGun", 0.5f, 0);
    engine::GameObject::Create("Freezer", &rack_->transform())->AddComponent<TablelessGun>();
    auto* inactive = AddGun("Boomerang", 0.3f, 0);
    inactive->gameObject().SetActive(false);
    // Level 2 gives 2, level 1 gives 1, and the two guns at level 0 and the one without a table
    // give nothing.
    EXPECT_FLOAT_EQ(rack->GetPowerLevelSum(), 3);
    EXPECT_FLOAT_EQ(player_->GetPowerLevel(), 3);

    inactive->SetLevel(5);
    // Level 5 of the inactive gun adds 15 to the 3 from before.
    EXPECT_FLOAT_EQ(rack->GetPowerLevelSum(), 18) << "inactive guns count too";
}

TEST_F(ShooterTest, ALevelOutsideTheTableCountsAsTheNearestEnd) {
    // The table ends at level 5, so 7 reads its last entry, 15, and -2 its first, 0.
    TestGun* gun = AddGun("StandardGun", 4, 7);
    EXPECT_FLOAT_EQ(gun->GetPowerLevel(), 15);
    gun->SetLevel(-2);
    EXPECT_FLOAT_EQ(gun->GetPowerLevel(), 0);
}

TEST_F(ShooterTest, AProjectileComesUnderTheContainerAtTheGunKnowingItsGun) {
    engine::ComponentRegistry::Add<TestProjectile>("TestProjectile");
    engine::Resources::SetRoot(TEST_FIXTURES_DIR "/weapons");
    // The gun puts its projectiles under the object of this name, not under itself, so they do not
    // move along with the player.
    auto* container = engine::GameObject::Create("Projectiles");
    TestGun* gun = AddGun("StandardGun", 4);
    gun->transform().SetPosition({1, 2, 3});
    gun->SetTemplate(engine::Resources::Load("Templates/Pellet"));
    gun->fireProjectile = true;
    // Fifteen frames are one period at a rate of 4, enough for a single salvo.
    Frames(15);
    ASSERT_NE(gun->lastProjectile, nullptr);
    EXPECT_EQ(gun->lastProjectile->gun.get(), gun);
    EXPECT_EQ(gun->lastProjectile->transform().parent(), &container->transform());
    EXPECT_EQ(gun->lastProjectile->transform().position(), engine::Vector3(1, 2, 3));
}

TEST_F(ShooterTest, AGunWithoutAProjectileTemplateSaysSoAndFiresNothing) {
    engine::Debug::SetQuiet(true);
    engine::Debug::Capture log;
    TestGun* gun = AddGun("StandardGun", 4);
    gun->fireProjectile = true;
    Frames(15);
    EXPECT_EQ(gun->lastProjectile, nullptr);
    EXPECT_TRUE(log.Contains("has no projectile template"));
}

TEST(ProjectileTest, DamageRefusesNegativeValues) {
    engine::Engine e;
    engine::Debug::SetQuiet(true);
    auto* p = engine::GameObject::Create("Bullet")->AddComponent<TestProjectile>();
    p->SetDamage(0);
    EXPECT_EQ(p->Damage(), 0);
    p->SetDamage(2.5f);
    // The capture starts after the accepted values, so the message it finds belongs to the refused
    // one. The refusal also leaves the damage at 2.5.
    engine::Debug::Capture log;
    p->SetDamage(-1);
    EXPECT_EQ(p->Damage(), 2.5f);
    EXPECT_TRUE(log.Contains("Damage cannot be less than zero!"));
}

}  // namespace
