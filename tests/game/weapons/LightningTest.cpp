#include "game/weapons/LightningGun.h"

#include "game/weapons/GunWorld.h"
#include "game/weapons/LightningProjectile.h"

namespace {

using engine::Vector3;

class LightningTest : public GunWorld {};

TEST_F(LightningTest, StrikesOnlyEnemiesInsideItsSearchBox) {
    auto* gun = Arm<LightningGun>(1);
    // The box spans x -25..25, 2 below to 2 above the gun and 5..45 ahead;
    // the dummies' capsules are 0.45 wide and reach from their feet to 2 above.
    struct Case {
        Vector3 position;
        bool struck;
    } cases[] = {{{0, 0, 6}, true},   {{24, 0, 44}, true}, {{0, 0, 4}, false},
                 {{0, 0, 46}, false}, {{26, 0, 20}, false}, {{0, 3.6f, 20}, false}};
    for (const Case& c : cases) {
        Enemy* enemy = AddDummy(c.position);
        Seconds(2.05f);
        EXPECT_EQ(Lost(*enemy) > 0, c.struck) << c.position.x << " " << c.position.y << " " << c.position.z;
        engine::Destroy(&enemy->gameObject());
        Frames(1);
    }
    EXPECT_FLOAT_EQ(gun->DamageDealt(), 8);
}

TEST_F(LightningTest, FromLevelFourTheStrikeAlsoHurtsTheOthersAroundItButNotItsTarget) {
    // The target is the only enemy in the box; the others stand just short of
    // it, 1.5 and 2.6 units behind the target. The strike point is 2.5 above
    // the target's feet, so the further one is out of reach of radius 2 and
    // within radius 3.
    struct Case {
        int level;
        float strike, nearArea, farArea;
    };
    for (Case c : {Case{4, 4, 2, 0}, Case{5, 8, 4, 4}}) {
        SCOPED_TRACE(c.level);
        auto* gun = Arm<LightningGun>(c.level);
        Enemy* target = AddDummy({0, 0, 5.5f});
        Enemy* nearer = AddDummy({0, 0, 4});
        Enemy* further = AddDummy({0, 0, 2.9f});
        for (int i = 0; i < 300 && Lost(*target) == 0; ++i) Frames(1);
        EXPECT_FLOAT_EQ(Lost(*target), c.strike) << "the strike alone";
        EXPECT_FLOAT_EQ(Lost(*nearer), c.nearArea);
        EXPECT_FLOAT_EQ(Lost(*further), c.farArea);
        EXPECT_FLOAT_EQ(gun->FireRate(), 1.5f);
        for (Enemy* e : {target, nearer, further}) engine::Destroy(&e->gameObject());
        gun->SetLevel(0);
        Frames(1);
    }
}

TEST_F(LightningTest, TheStrikeRateFollowsTheLevel) {
    auto* gun = Arm<LightningGun>(2);
    Enemy* enemy = AddDummy({0, 0, 20});
    Seconds(4.05f);  // level 1's first period, then a strike a second
    EXPECT_FLOAT_EQ(Lost(*enemy), 4 * 3);
    EXPECT_FLOAT_EQ(gun->FireRate(), 1);
}

TEST_F(LightningTest, TheBoltAppearsAboveItsTargetAndGoesWhenItsSparksAreDone) {
    Arm<LightningGun>(1);
    AddDummy({3, 0, 20});
    for (int i = 0; i < 200 && Live<LightningProjectile>().empty(); ++i) Frames(1);
    auto bolts = Live<LightningProjectile>();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->transform().position(), Vector3(3, 2.5f, 20));
    Seconds(0.55f);  // twice the sparks' 0.25 s
    EXPECT_TRUE(Live<LightningProjectile>().empty());
}

}  // namespace
