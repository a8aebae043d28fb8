/*
 * Checks the salvo and rate of StandardGun at each level, and then the life of single shots:
 * growth, flight, the wall, a hit and the push. SetUp hangs one gun from a template in
 * EnemyWorld's rack and leaves it paused. A test either resumes the gun and waits with NextSalvo,
 * or places a shot itself with ShotAt. Both kinds of shot end up under the projectiles container.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/weapons/StandardGun.h"
#include "game/weapons/StandardProjectile.h"
#include "support/EnemyWorld.h"

namespace {

using engine::Ref;
using engine::Vector3;

/// Notes the mass of its object's body as the object is removed.
class MassAtRemoval final : public engine::Component {
public:
    // Has to be set before the object is removed, since OnDestroy writes through it unchecked, and
    // the float must outlive the object.
    float* out = nullptr;
    // The mass is taken here because the body cannot be asked after the removal.
    void OnDestroy() override { *out = gameObject().GetComponent<engine::Rigidbody>()->mass; }
};

class StandardGunTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        rack->transform().SetLocalPosition({0, 1.5f, 1});
        gun = engine::Resources::Load("Templates/StandardGun")
                  ->Instantiate(&rack->transform())
                  ->GetComponent<StandardGun>();
        // Keeps the gun's own salvos away from the shots that tests place by hand.
        gun->PauseShooting();
        StartPlaying();
    }

    /// The shots a salvo made, left to right as fired.
    std::vector<StandardProjectile*> NextSalvo() {
        // New shots are appended to the container, so those from this index on are the salvo. This
        // holds while no older shot vanishes during the wait, and the tests that call it put no
        // wall or enemy in the way.
        int before = Bullets();
        // Gives up after 120 frames, and the result is then empty.
        for (int i = 0; i < 120 && Bullets() == before; ++i) Frame();
        std::vector<StandardProjectile*> shots;
        for (int i = before; i < Bullets(); ++i)
            shots.push_back(projectiles->transform().GetChild(i)->gameObject().GetComponent<StandardProjectile>());
        return shots;
    }
    /// A shot of this gun placed by hand, already flying.
    StandardProjectile* ShotAt(Vector3 at, float damage, bool knockback = false) {
        // Without rotation the shot flies along +z.
        auto* object = engine::Resources::Load("Templates/Shot")
                           ->Instantiate(at, engine::Quaternion::identity(), &projectiles->transform());
        auto* shot = object->GetComponent<StandardProjectile>();
        shot->gun = gun;
        shot->SetDamage(damage);
        shot->SetHasKnockback(knockback);
        return shot;
    }

    StandardGun* gun = nullptr;
};

TEST_F(StandardGunTest, EachLevelFiresItsSalvo) {
    struct Level {
        std::vector<float> offsets;
        float rateAfter;
        bool knockback;
    };
    // The shots stand 1 apart and centred on the gun, so a pair sits at -0.5 and 0.5. Level 4
    // changes only the rate, and level 5 brings two more shots and the knockback.
    const std::vector<Level> levels = {{{0}, 4, false},
                                       {{-0.5f, 0.5f}, 4, false},
                                       {{-1, 0, 1}, 4, false},
                                       {{-1, 0, 1}, 5.2f, false},
                                       {{-2, -1, 0, 1, 2}, 5.2f, true}};
    gun->ResumeShooting();
    for (size_t i = 0; i < levels.size(); ++i) {
        int level = static_cast<int>(i) + 1;
        // The gun starts at level 1, so each further level takes one upgrade.
        if (level > 1) events->Upgrade("StandardGun");
        std::vector<StandardProjectile*> salvo = NextSalvo();
        ASSERT_EQ(salvo.size(), levels[i].offsets.size()) << "level " << level;
        for (size_t k = 0; k < salvo.size(); ++k) {
            Vector3 at = salvo[k]->transform().position();
            EXPECT_NEAR(at.x - gun->transform().position().x, levels[i].offsets[k], 0.01f) << "level " << level;
            EXPECT_EQ(salvo[k]->HasKnockback(), levels[i].knockback) << "level " << level;
            EXPECT_FLOAT_EQ(salvo[k]->Damage(), 1);
        }
        EXPECT_FLOAT_EQ(gun->FireRate(), levels[i].rateAfter) << "level " << level;
    }
}

TEST_F(StandardGunTest, TheRateOfSalvosFollowsTheFireRateBonus) {
    player->fireRateMultiplier = 1.1f;
    gun->ResumeShooting();
    // The first salvo only marks a start. Counting from it to the next measures one full period,
    // whatever the timer held before.
    NextSalvo();
    uint64_t first = engine::Time::frameCount();
    NextSalvo();
    // 1 / 4.4 s is 13.6 frames: the 14th frame's timer reaches it.
    EXPECT_EQ(engine::Time::frameCount() - first, 14u);
}

TEST_F(StandardGunTest, AShotGrowsInAndFliesStraightAheadUntilTheWall) {
    StandardProjectile* shot = ShotAt({0, 1, 0}, 1);
    Ref<StandardProjectile> ref(shot);
    EXPECT_EQ(shot->transform().localScale(), Vector3::zero());
    Seconds(0.1f);
    EXPECT_NEAR(shot->transform().localScale().z, 0.6f, 1e-5f);
    Seconds(0.5f);
    // The shot has flown for 0.6 s at 50 units a second, about 30 units. The tolerance of 1.5 is
    // just under two frames of flight.
    EXPECT_NEAR(shot->transform().position().z, 50 * 0.6f, 1.5f);
    EXPECT_NEAR(shot->transform().position().x, 0, 1e-4f);

    // The shot is about 10 units short of the wall and needs some 0.2 s to get there, within the
    // 0.25 s run next.
    Wall("ProjectileDestroyWall", 40);
    Seconds(0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(StandardGunTest, AShotHurtsOnlyTheFirstOfTwoEnemiesAndGoesAFrameLater) {
    Enemy* a = SpawnVisible(10, -0.2f);
    Enemy* b = SpawnVisible(10, 0.2f);
    StandardProjectile* shot = ShotAt({0, 1.5f, 10}, 1);  // inside both at once
    Ref<StandardProjectile> ref(shot);
    while (a->Hp() == 3 && b->Hp() == 3) Frame();
    // Both start with 3 points, so a sum of 5 means that just one of them lost 1. Which one it is
    // stays open.
    EXPECT_EQ(a->Hp() + b->Hp(), 5);
    EXPECT_TRUE(ref) << "still there in the frame of the hit";
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(StandardGunTest, TheLevelFivePushMovesOnlySurvivors) {
    StartPlaying();
    Enemy* victim = SpawnVisible(10, 5);
    // Zero stands for not removed yet and keeps the loop below going.
    float massAtRemoval = 0;
    victim->gameObject().AddComponent<MassAtRemoval>()->out = &massAtRemoval;
    // The damage equals the walker's 3 hit points, so this hit kills.
    ShotAt({5, 1.5f, 9}, 3, true);
    for (int i = 0; i < 10 && massAtRemoval == 0; ++i) Frame();
    EXPECT_EQ(deaths->deaths, 1);
    // A push shows as a raised mass, 10 instead of 1, so 1 at the removal means that none had
    // begun.
    EXPECT_EQ(massAtRemoval, 1) << "a killed enemy is not pushed";

    Enemy* survivor = SpawnVisible(10, -5);
    auto* survivorBody = survivor->gameObject().GetComponent<engine::Rigidbody>();
    ShotAt({-5, 1.5f, 9}, 1, true);
    while (survivor->Hp() == 3) Frame();
    EXPECT_EQ(survivorBody->mass, 10);  // pushed 100 along +z, back in 0.04 s
    // Six frames, well past the 0.04 s the push lasts, after which the body must have its own mass
    // again.
    Seconds(0.1f);
    EXPECT_EQ(survivorBody->mass, 1);
}

}  // namespace
