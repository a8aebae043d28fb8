/*
 * Tests the gun's aim and fire rate, and the shell's flight, explosion and disappearance, in a
 * small world with dummy enemies. Most shells are built by hand and not fired, which fixes their
 * start, target and damage without waiting for the gun. A Ref to the shell turns false once the
 * shell is destroyed, and the children of TempObjects count the explosions, so the tests can tell
 * a shell that blew up from one that merely vanished.
 */
#include "game/weapons/BigBangGun.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/weapons/BigBangProjectile.h"
#include "game/weapons/GunWorld.h"

namespace {

using engine::Vector3;

class BigBangTest : public GunWorld {
protected:
    // Sets on the shell what it needs before its first frame: gun, damage, target, ranges and
    // force. The caller must step frames, or call BlowUp, for anything to happen.
    BigBangProjectile* Shell(Vector3 at, Vector3 target, float damage = 20) {
        auto* gun = Arm<BigBangGun>(0);
        engine::GameObject* object =
            engine::Instantiate(Load("Templates/BigBangShot"), at, engine::Quaternion::identity());
        auto* shell = object->GetComponent<BigBangProjectile>();
        shell->gun = gun;
        shell->SetDamage(damage);
        shell->SetTargetPosition(target);
        shell->damageRange = BigBangGun::EXPLOSION_RANGE;
        shell->knockbackRange = BigBangGun::KNOCKBACK_RANGE;
        shell->knockbackForce = BigBangGun::KNOCKBACK_FORCE;
        return shell;
    }
    static int Effects() { return engine::GameObject::Find("TempObjects")->transform().childCount(); }
};

TEST_F(BigBangTest, RemembersItsLastTargetAtTheSameDistanceAheadOfTheGun) {
    auto* gun = Arm<BigBangGun>(1);
    Frames(1);
    EXPECT_EQ(gun->TargetPosition(), Vector3(0, 0, 0)) << "nothing found yet: straight below, at the gun's z";
    Enemy* enemy = AddDummy({4, 0, 25});
    Frames(2);
    EXPECT_EQ(gun->TargetPosition(), Vector3(4, 0, 25));
    engine::Destroy(&enemy->gameObject());
    Frames(1);
    // The remembered distance ahead moves along with the gun: 25 + 10 = 35 in z, while x stays 4.
    player_->transform().SetPosition({0, 0, 10});
    Frames(1);
    EXPECT_EQ(gun->TargetPosition(), Vector3(4, 0, 35));
}

TEST_F(BigBangTest, ArcsOverTheGroundAndExplodesOnceOnItsTarget) {
    Enemy* enemy = AddDummy({0, 0, 20});
    Frames(1);
    engine::Ref<BigBangProjectile> shell = Shell({4, GUN_HEIGHT, 0}, {0, 0, 20});
    float highest = 0;
    for (int i = 0; i < 120 && shell; ++i) {
        Frames(1);
        // The shell may be destroyed during the frame just run, so it is tested again before its
        // position is read.
        if (shell) highest = std::max(highest, shell->transform().position().y);
    }
    EXPECT_FALSE(shell);
    EXPECT_NEAR(highest, GUN_HEIGHT + BigBangProjectile::MAX_HEIGHT, 0.05f);
    EXPECT_FLOAT_EQ(Lost(*enemy), 20) << "one explosion";
    EXPECT_EQ(Effects(), 1);
    EXPECT_EQ(engine::GameObject::Find("TempObjects")->transform().GetChild(0)->localScale(), Vector3(4, 4, 4));
}

TEST_F(BigBangTest, AShellSentToItsOwnLaunchPointExplodesAtOnceWhereItIs) {
    // Start and target share x and z, so there is no horizontal distance to fly. The target's
    // height of 7 plays no part: the shell stays at GUN_HEIGHT.
    engine::Ref<BigBangProjectile> shell = Shell({2, GUN_HEIGHT, 5}, {2, 7, 5});
    Frames(1);
    ASSERT_TRUE(shell);
    Vector3 p = shell->transform().position();
    EXPECT_EQ(p, Vector3(2, GUN_HEIGHT, 5));
    EXPECT_EQ(Effects(), 1);
    // The shell outlives its explosion by a moment. Still one effect after it has gone means that
    // it did not explode again.
    Frames(2);
    EXPECT_FALSE(shell);
    EXPECT_EQ(Effects(), 1);
}

TEST_F(BigBangTest, HurtsCloseEnemiesAndPushesTheRingAroundAwayFromTheBlast) {
    Enemy* close = AddDummy({2, 0, 10});  // 2 from the blast
    Enemy* ring = AddDummy({0, 0, 15});   // 5 from it
    Frames(1);
    BigBangProjectile* shell = Shell({0, 0, 10}, {0, 0, 10});
    shell->BlowUp();
    EXPECT_FLOAT_EQ(Lost(*close), 20);
    // The push weakens with distance: 400 * ((6 - 2) / 6 + 0.5) = 466.7 at 2 units, and 400 * ((6
    // - 5) / 6 + 0.5) = 266.7 at 5. The y of Push is the world's z, which is why the enemy in the
    // ring is pushed along y.
    EXPECT_NEAR(close->Push().x, 400 * (4.0f / 6 + 0.5f), 1e-3f);
    EXPECT_NEAR(close->Push().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(Lost(*ring), 0);
    EXPECT_NEAR(ring->Push().y, 400 * (1.0f / 6 + 0.5f), 1e-3f);
}

TEST_F(BigBangTest, AShellThatMeetsTheProjectileWallVanishesWithoutExploding) {
    auto* wall = engine::GameObject::Create("ProjectileDestroyWall");
    wall->transform().SetPosition({0, 0, 10});
    wall->AddComponent<engine::BoxCollider>()->isTrigger = true;
    wall->GetComponent<engine::BoxCollider>()->size = {80, 30, 1};
    Enemy* enemy = AddDummy({0, 0, 20});
    Frames(1);
    engine::Ref<BigBangProjectile> shell = Shell({0, GUN_HEIGHT, 0}, {0, 0, 20});
    Seconds(2);
    EXPECT_FALSE(shell);
    EXPECT_EQ(Effects(), 0);
    EXPECT_FLOAT_EQ(Lost(*enemy), 0);
}

TEST_F(BigBangTest, FiresEveryEightSecondsUntilItsFirstLevelFiveShell) {
    auto* gun = Arm<BigBangGun>(4);
    AddDummy({0, 0, 25});
    // 0.125 shots a second is one in 8 seconds, and 0.167 about one in 6. The new rate is read
    // only after another 8 seconds, when the shell due at the old pace has been fired.
    EXPECT_FLOAT_EQ(gun->FireRate(), 0.125f);
    Seconds(8.05f);
    ASSERT_EQ(Live<BigBangProjectile>().size(), 1u);
    EXPECT_FLOAT_EQ(Live<BigBangProjectile>()[0]->Damage(), 40);
    gun->SetLevel(5);
    Seconds(8);
    EXPECT_FLOAT_EQ(gun->FireRate(), 0.167f);
}

}  // namespace
