/*
 * Checks the shotgun from two sides: how the gun chooses and holds a target and what salvo each
 * level gives, and how one pellet pierces, pushes and expires. ShotgunTest lets the armed gun fire
 * on its own timer in GunWorld's scene. PelletTest builds on it but launches a pellet by hand,
 * which takes scatter and timing out of the result.
 */
#include "game/weapons/ShotgunGun.h"

#include <cmath>

#include "game/weapons/GunWorld.h"
#include "game/weapons/ShotgunProjectile.h"

namespace {

using engine::Vector3;

class ShotgunTest : public GunWorld {};

TEST_F(ShotgunTest, AimsOnlyAtEnemiesAheadInItsConeAndHoldsItsTargetOutOfIt) {
    Arm<ShotgunGun>(1);
    AddDummy({10, 0, 2});  // 2 ahead is not above 0.25 x 10
    // Longer than the period of 1 s, so a salvo was due and was withheld for want of a target.
    Seconds(1.2f);
    EXPECT_TRUE(Live<ShotgunProjectile>().empty()) << "nothing qualified, so nothing is fired";

    Enemy* ahead = AddDummy({10, 0, 30});
    Seconds(1.05f);
    auto salvo = Live<ShotgunProjectile>();
    ASSERT_EQ(salvo.size(), 10u);
    Vector3 aim = Vector3{10, 0, 30}.normalized();
    for (auto* pellet : salvo) {
        // The gun sits 1 above the enemy's feet, yet the aim has no downward tilt.
        EXPECT_NEAR(pellet->Direction().y, 0, 1e-6f);
        // Bent by a point of a sphere of radius 0.16, then normalised.
        EXPECT_LT((pellet->Direction() - aim).magnitude(), 0.33f);
    }

    // The target walks out of the cone: the gun keeps aiming at it rather than
    // at the enemy beside it.
    ahead->transform().SetPosition({10, 0, 1});
    // At 1 ahead and 10 to the side the target is below the limit of 2.5, so a fresh search would
    // turn it down. Only a target already held can still be fired at.
    Seconds(0.9f);
    auto next = Live<ShotgunProjectile>();
    ASSERT_EQ(next.size(), 10u);
    EXPECT_LT((next.back()->Direction() - Vector3{10, 0, 1}.normalized()).magnitude(), 0.33f);

    // Once the target is gone the gun holds fire until another qualifies.
    engine::Destroy(&ahead->gameObject());
    // Long enough for a period to pass and for the pellets already in the air to run out.
    Seconds(1.2f);
    EXPECT_TRUE(Live<ShotgunProjectile>().empty());
}

TEST_F(ShotgunTest, ItsConeTakesInOnlyEnemiesMoreThanAQuarterOfTheirSidewaysDistanceAhead) {
    // The comparison is strict: at 10 to the side the limit is 2.5, so 2.5 fails and 2.6 passes.
    // For the same reason an enemy on the player's own spot fails, as 0 is not above 0, while 0.1
    // straight ahead passes. The last case lies in the cone but out of reach, the limit being
    // somewhere between 99 and 101.5.
    struct Case {
        Vector3 position;
        bool aimedAt;
    } cases[] = {{{10, 0, 2.5f}, false},  {{10, 0, 2.6f}, true}, {{-10, 0, 2.5f}, false}, {{-10, 0, 2.6f}, true},
                 {{0, 0, 0.1f}, true},    {{0, 0, 0}, false},    {{0, 0, -5}, false},       {{0, 0, 99}, true},
                 {{0, 0, 101.5f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.z);
        auto* gun = Arm<ShotgunGun>(1);
        Enemy* enemy = AddDummy(c.position);
        Seconds(1.05f);
        EXPECT_EQ(!Live<ShotgunProjectile>().empty(), c.aimedAt);
        // A fresh gun for the next case: no target, an empty timer, no pellets left.
        engine::Destroy(&enemy->gameObject());
        gun->SetLevel(0);
        Seconds(1);
        for (auto* p : Live<ShotgunProjectile>()) engine::Destroy(&p->gameObject());
        Frames(1);
    }
}

TEST_F(ShotgunTest, SalvosFollowTheLevelTable) {
    struct Case {
        int level;
        size_t pellets;
        float damage, knockback;
        int penetration;
        float fireRate;
    };
    for (Case c : {Case{1, 10, 0.4f, 400, 1, 1}, Case{2, 10, 0.8f, 400, 1, 1}, Case{3, 15, 0.8f, 400, 1, 1},
                   Case{4, 15, 0.8f, 400, 2, 1}, Case{5, 15, 1.2f, 600, 2, 1.6f}}) {
        SCOPED_TRACE(c.level);
        // Pellets left from the level before would end the wait below at once and be counted as
        // this level's salvo.
        for (auto* p : Live<ShotgunProjectile>()) engine::Destroy(&p->gameObject());
        Frames(1);
        auto* gun = Arm<ShotgunGun>(c.level);
        // At 40 units the target can be aimed at but is beyond the pellets' range of about 20, so
        // no hit thins out the salvo.
        Enemy* target = AddDummy({0, 0, 40});
        // Stops in the first frame that has pellets, so only one salvo is counted. The limit of
        // 130 frames, over two periods at a rate of 1, makes a silent gun fail the check below
        // instead of looping forever.
        for (int i = 0; i < 130 && Live<ShotgunProjectile>().empty(); ++i) Frames(1);
        auto salvo = Live<ShotgunProjectile>();
        ASSERT_EQ(salvo.size(), c.pellets);
        EXPECT_FLOAT_EQ(salvo[0]->Damage(), c.damage);
        EXPECT_FLOAT_EQ(salvo[0]->knockback, c.knockback);
        EXPECT_EQ(salvo[0]->penetration, c.penetration);
        EXPECT_FLOAT_EQ(gun->FireRate(), c.fireRate);
        engine::Destroy(&target->gameObject());
        gun->SetLevel(0);
        Frames(1);
    }
}

/// One pellet fired by hand straight along +z, without noise.
class PelletTest : public ShotgunTest {
protected:
    ShotgunProjectile* Fire(int penetration, float knockback = 0) {
        auto* gun = Arm<ShotgunGun>(0);
        engine::GameObject* object = engine::Instantiate(Load("Templates/ShotgunShot"), {0, GUN_HEIGHT, 0},
                                                         engine::Quaternion::identity());
        auto* pellet = object->GetComponent<ShotgunProjectile>();
        // The push is scaled by the distance to this gun, so it has to be set before the pellet
        // hits.
        pellet->gun = gun;
        pellet->SetDamage(1);
        pellet->penetration = penetration;
        pellet->knockback = knockback;
        // The aim climbs steeply on purpose. Unless its height is dropped, the pellet would pass
        // over the dummies.
        pellet->StartMoving({0, 5, 1}, 0);
        return pellet;
    }
};

TEST_F(PelletTest, StopsInTheEnemyAfterItsPenetration) {
    for (int penetration : {1, 2}) {
        SCOPED_TRACE(penetration);
        std::vector<Enemy*> row;
        for (int i = 0; i < 4; ++i) row.push_back(AddDummy({0, 0, 3.0f + 3 * i}));
        Frames(1);
        // A Ref turns false once the pellet is destroyed, where a plain pointer would dangle.
        engine::Ref<ShotgunProjectile> pellet = Fire(penetration);
        EXPECT_EQ(pellet->Direction(), Vector3(0, 0, 1)) << "the height of the aim is dropped";
        Seconds(0.6f);
        EXPECT_FALSE(pellet);
        // A pellet hurts one enemy more than its penetration: with 1 it hurts those at 3 and 6,
        // with 2 also the one at 9.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Lost(*row[i]), i <= penetration ? 1 : 0) << "enemy " << i;
        for (Enemy* e : row) engine::Destroy(&e->gameObject());
        Frames(1);
    }
}

TEST_F(PelletTest, PushesASurvivorWithAStrengthFallingWithItsDistanceFromTheGun) {
    Enemy* enemy = AddDummy({0, 0, 10});
    Frames(1);
    ShotgunProjectile* pellet = Fire(1, 400);
    // Called by hand, so the hit happens while the pellet is still at the gun. The strength must
    // therefore come from the enemy's distance, not from the path flown.
    pellet->OnTriggerEnter(ColliderOf(*enemy));
    // 10 units from the gun (at the gun's height, 1 above the enemy's feet).
    float d = std::sqrt(100.0f + GUN_HEIGHT * GUN_HEIGHT);
    // The distance is 10.05, which leaves about 299.5 of the 400. A pellet flying along +z pushes
    // in y and not in x.
    EXPECT_NEAR(enemy->Push().y, 400 * (1 - 0.5f * d / 20), 1e-3f);
    EXPECT_FLOAT_EQ(enemy->Push().x, 0);
}

TEST_F(PelletTest, VanishesOnceFurtherThanItsRangeFromWhereItWasFired) {
    engine::Ref<ShotgunProjectile> pellet = Fire(1);
    float lastZ = 0;
    while (pellet) {
        // Read before each frame, because the pellet cannot be asked once it is gone. The last
        // value is thus slightly past the range.
        lastZ = pellet->transform().position().z;
        Frames(1);
    }
    EXPECT_GT(lastZ, 20);
    EXPECT_LT(lastZ, 21.5f);
}

}  // namespace
