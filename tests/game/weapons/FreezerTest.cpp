/*
 * Checks how FreezerGun picks, keeps and loses a target, what its shots cost that target, and what
 * the gun adds to the rack's power level. The tests arm the gun in GunWorld's scene, step frames
 * and read the live projectiles, the hit points lost or the rack's sum.
 */
#include "game/weapons/FreezerGun.h"

#include "game/weapons/FreezerProjectile.h"
#include "game/weapons/GunWorld.h"
#include "game/weapons/ShotgunGun.h"

namespace {

using engine::Vector3;

class FreezerTest : public GunWorld {};

TEST_F(FreezerTest, HomesInOnTheNearestEnemyAndHurtsItOnceWithoutTheDamageBonus) {
    auto* gun = Arm<FreezerGun>(1);
    player_->damageMultiplier = 2;
    // On the ground this one is 10 units from the player and the next one 15.
    Enemy* near = AddDummy({6, 0, 8});
    AddDummy({-9, 0, 12});
    // A seventh of a second is 8.6 frames, so nine frames hold exactly one shot.
    Frames(9);  // the first shot goes at 1/7 s
    auto shots = Live<FreezerProjectile>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->target.get(), &near->transform());
    EXPECT_FLOAT_EQ(shots[0]->Damage(), 1);
    // Without the pause, later shots would add to the loss of 1 checked below.
    gun->PauseShooting();
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Lost(*near), 1);
    EXPECT_TRUE(Live<FreezerProjectile>().empty());
    EXPECT_FLOAT_EQ(gun->DamageDealt(), 1);
}

TEST_F(FreezerTest, OfTwoEquallyNearEnemiesTheFirstReportedWins) {
    Arm<FreezerGun>(1);
    Enemy* first = AddDummy({5, 0, 10});
    AddDummy({-5, 0, 10});
    Frames(9);
    auto shots = Live<FreezerProjectile>();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0]->target.get(), &first->transform());
}

TEST_F(FreezerTest, KeepsFiringAtATargetOutOfRangeButNotAtAGoneOne) {
    auto* gun = Arm<FreezerGun>(1);
    Enemy* enemy = AddDummy({0, 0, 20});
    Frames(2);
    enemy->transform().SetPosition({0, 0, 40});
    Seconds(0.5f);
    // At a shot every ninth frame, the 32 frames run so far hold three, at 9, 18 and 27.
    EXPECT_GE(Live<FreezerProjectile>().size(), 3u);
    engine::Destroy(&enemy->gameObject());
    Frames(2);
    size_t before = Live<FreezerProjectile>().size();
    Seconds(0.5f);
    EXPECT_EQ(Live<FreezerProjectile>().size(), before) << "no shot without a target";
    EXPECT_EQ(gun->Level(), 1);
}

TEST_F(FreezerTest, ItsLevelAddsNothingToThePowerLevel) {
    auto* gun = Arm<FreezerGun>(1);
    EXPECT_FLOAT_EQ(rack_->GetPowerLevelSum(), 0);
    gun->SetLevel(7);
    EXPECT_FLOAT_EQ(rack_->GetPowerLevelSum(), 0);
    Arm<ShotgunGun>(5);
    EXPECT_FLOAT_EQ(rack_->GetPowerLevelSum(), 15);
}

}  // namespace
