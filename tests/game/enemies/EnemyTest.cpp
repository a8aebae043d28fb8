/*
 * Checks a single enemy's life: when it is seen and walks, how a shooter fires, what hits,
 * knockbacks and walls do to it, and which ways of going count as a death. The tests place enemies
 * at a distance ahead of the player, step frames or seconds, and read the result from the enemy,
 * its body and figure, or the shared containers for bullets, orbs and enemies. Most effects need a
 * visible enemy, so a frame often passes before anything is checked. Kills are signalled at once,
 * but the object itself goes at the frame's end, and a Ref shows that by turning false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyProjectile.h"
#include "support/EnemyWorld.h"
#include "support/SignalProbe.h"

namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using EnemyState = Enemy::EnemyState;

class EnemyTest : public EnemyWorld {
protected:
    static engine::Rigidbody* Body(Enemy* e) { return e->gameObject().GetComponent<engine::Rigidbody>(); }
    static engine::SkinnedMeshRenderer* Figure(Enemy* e) {
        return e->gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
    }
};

TEST_F(EnemyTest, SightAndGravityFollowTheDistanceAheadOfThePlayer) {
    // Both limits are exclusive: at exactly 60 the enemy is still unseen, and at exactly 70 it
    // does not fall yet.
    struct Case {
        float ahead;
        bool visible, gravity;
    };
    // Seen below 60 (never falling then); falling from below 70 while unseen.
    for (Case c : {Case{59.9f, true, false}, Case{60, false, true}, Case{65, false, true}, Case{69.9f, false, true},
                   Case{70, false, false}}) {
        Enemy* enemy = SpawnEnemy("Templates/Gunner", c.ahead, -6);
        Frame();
        EXPECT_EQ(enemy->IsVisible(), c.visible) << c.ahead;
        EXPECT_EQ(Figure(enemy)->enabled(), c.visible) << c.ahead;
        EXPECT_EQ(enemy->gameObject().GetComponentInChildren<engine::MeshRenderer>()->enabled(), c.visible)
            << "the gun shows with its carrier, " << c.ahead;
        EXPECT_EQ(Body(enemy)->useGravity, c.gravity) << c.ahead;
        // Each case gets a newly spawned enemy, and the frame below completes the removal before
        // the next one takes the same place.
        engine::Destroy(&enemy->gameObject());
        Frame();
    }
}

TEST_F(EnemyTest, AnUnseenEnemyNeitherWalksNorTakesHits) {
    StartPlaying();
    // One enemy lies just beyond the sight limit of 60 and one well within it, in lanes 10 units
    // apart so that neither gets in the other's way.
    Enemy* far = SpawnEnemy("Templates/Walker", 62, -5);
    Enemy* near = SpawnEnemy("Templates/Walker", 40, 5);
    Seconds(1);
    EXPECT_NEAR(far->transform().position().z, 62, 0.01f);
    EXPECT_LT(near->transform().position().z, 37);
    // Ten would kill an enemy with 3 hit points, so unchanged hit points and no death show that
    // the hit was dropped entirely.
    far->TakeDamage(10);
    EXPECT_EQ(far->Hp(), 3);
    Frame();
    EXPECT_EQ(deaths->deaths, 0);

    // Once the player is close enough it walks in like the other.
    player->transform().SetPosition({0, 0, 5});
    Seconds(1);
    EXPECT_LT(far->transform().position().z, 61);
}

TEST_F(EnemyTest, AShooterHoldsItsStationAndFiresFourThirdsOfASecondLater) {
    Enemy* shooter = SpawnEnemy("Templates/Gunner", 20);  // exactly at its station
    Frame();                                              // seen
    Frame();                                              // snapped in its first physics step
    EXPECT_FLOAT_EQ(shooter->transform().position().z, 20);
    // Four thirds of a second is 80 frames at 60 a second. With the two above, this makes 78, just
    // before the shot, and the next eight go past it.
    Frame(76);
    EXPECT_EQ(Bullets(), 0);
    Frame(8);
    ASSERT_EQ(Bullets(), 1);
    Vector3 shot = projectiles->transform().GetChild(0)->position();
    EXPECT_NEAR(shot.y, 2, 0.2f);  // from chest height, in front of it

    // The station moves with the player.
    player->transform().SetPosition({0, 0, 5});
    Frame(2);
    EXPECT_FLOAT_EQ(shooter->transform().position().z, 25);

    // A dead player draws no more fire; bullets in flight fly on.
    player->isAlive = false;
    // No shot is added after the death, and the bullet already flying does not run out within 2.5
    // s, so the count stays equal.
    int before = Bullets();
    Seconds(2.5f);
    EXPECT_EQ(Bullets(), before);
}

TEST_F(EnemyTest, AFarShooterWalksInAtOneAndAHalfTimesItsSpeedAndStops) {
    Enemy* shooter = SpawnEnemy("Templates/Gunner", 40);
    Seconds(1.5f);
    float z = shooter->transform().position().z;
    // At full speed 1.5 s would cover 11.25 units; asking for 6 leaves room for the frame until it
    // is seen and for gathering speed.
    EXPECT_LT(z, 40 - 6);  // about 7.5 units/s once up to speed
    Seconds(4);
    // Compared exactly because the shooter is set onto its station on arrival rather than slowing
    // to somewhere near it.
    EXPECT_FLOAT_EQ(shooter->transform().position().z, 20);
}

TEST_F(EnemyTest, BulletsFlyAlongTheShootersFacingWithinTheSpread) {
    SpawnEnemy("Templates/Gunner", 20);
    // Bullets expire during these 40 seconds. Plain pointers could mistake a new bullet at a
    // reused address for an old one.
    std::vector<Ref<EnemyProjectile>> seen;
    float widest = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frame();
        for (int i = 0; i < Bullets(); ++i) {
            auto* bullet = projectiles->transform().GetChild(i)->gameObject().GetComponent<EnemyProjectile>();
            if (std::find(seen.begin(), seen.end(), Ref<EnemyProjectile>(bullet)) != seen.end()) continue;
            seen.emplace_back(bullet);
            Vector3 d = bullet->Dir();
            EXPECT_NEAR(d.magnitude(), 1, 1e-4f);
            // Asserted before the division below, which needs a z that is not zero.
            ASSERT_LT(d.z, 0);  // down its lane towards the player
            // Sideways travel per unit forward, so 0.1 means one unit aside over ten units of
            // flight.
            widest = std::max(widest, std::fabs(d.x / d.z));
        }
    }
    EXPECT_GE(seen.size(), 28u);
    EXPECT_LE(widest, 0.1f + 1e-5f);
    // The upper limit alone would also pass if every bullet flew dead straight; this one proves
    // that the shots do scatter.
    EXPECT_GT(widest, 0.05f);
}

TEST_F(EnemyTest, ABulletDriftsWithThePlayerAndEndsWithItsLifetime) {
    const engine::Template* t = engine::Resources::Load("Templates/Bullet");
    auto* bullet = t->Instantiate({0, 2, 10}, engine::Quaternion::identity(), &projectiles->transform());
    Ref<engine::GameObject> ref(bullet);
    Seconds(1);
    EXPECT_NEAR(bullet->transform().position().z, 10 + EnemyProjectile::FORWARD_DRIFT, 0.05f);  // no direction set
    // Given with length 4 on purpose, as only the direction may count and not the length.
    bullet->GetComponent<EnemyProjectile>()->SetDir({0, 0, -4});
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_NEAR(bullet->transform().position().z, 13.5f, 0.05f);  // time stands still, and so does its lifetime
    engine::Time::SetTimeScale(1);
    Seconds(1);
    // One second moves it 10 back along its direction and 3.5 forward with the drift, from 13.5 to
    // 7. Had the length counted, it would have gone four times as far back.
    EXPECT_NEAR(bullet->transform().position().z, 13.5f - 10 + 3.5f, 0.05f);
    // The lifetime has now had 1 + 1 + 2.1 = 4.1 s of running time; the five seconds at time scale
    // 0 add nothing.
    Seconds(2.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, WallsSpotPassAndRemoveTheEnemy) {
    StartPlaying();
    Enemy* enemy = SpawnVisible(30);
    // One unit in front of the enemy, which walks into it within the next frames.
    Wall("ChaseTriggerWall", 29);
    Frame(3);
    EXPECT_EQ(enemy->State(), EnemyState::PlayerSpotted);

    // Spotted, it turns towards a player off to its side.
    player->transform().SetPosition({12, 0, 0});
    Seconds(1);
    float yaw = enemy->transform().eulerAngles().y;
    // 180 is straight down the lane and a player at positive x lies on the smaller side. Seen from
    // x 0 and z 24, the full turn would end near 153.
    EXPECT_LT(yaw, 175);
    EXPECT_GT(yaw, 90);

    // Placed right on the enemy, so they touch without any walking first.
    Wall("DecreaseSpeedWall", enemy->transform().position().z);
    Frame(3);
    EXPECT_EQ(enemy->State(), EnemyState::PlayerPassed);
    // The speed sinks gradually, so the check waits until it has settled.
    Seconds(5);
    EXPECT_NEAR(enemy->Speed(), Enemy::SLOW_SPEED, 0.01f);
}

TEST_F(EnemyTest, TheDestroyWallRemovesWithoutDeathOrXPAndLeavesItsTweensNothingToTouch) {
    StartPlaying();
    Enemy* enemy = SpawnVisible(30);
    Ref<Enemy> ref(enemy);
    enemy->Knockback(Vector2(0, 400));  // recovery tweens running for 1.6 s
    enemy->TakeDamage(1);               // and a flash
    Wall("DecreaseSpeedWall", enemy->transform().position().z);
    Frame(3);  // and the slow-down
    // Without running tweens at this point, the zero at the end would prove nothing about their
    // removal.
    ASSERT_GT(engine::Tween::RunningCount(), 0u);
    Wall("DestroyWall", enemy->transform().position().z);
    Frame(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(enemies->GetNumberOfEnemies(), 0);
    // Longer than the 1.6 s recovery and the slow-down, so whatever still wanted to touch the
    // removed enemy would have had its turn.
    Seconds(6);
    EXPECT_EQ(deaths->deaths, 0);
    EXPECT_EQ(Orbs(), 0);
    EXPECT_EQ(engine::Tween::RunningCount(), 0u);
}

TEST_F(EnemyTest, AnEnemyThatFellOffTheGroundGoesWithoutDeathOrXP) {
    StartPlaying();
    Enemy* enemy = SpawnVisible(30);
    Ref<Enemy> ref(enemy);
    Vector3 at = enemy->transform().position();
    // Only the height changes, one unit above the limit here and one below it afterwards, so
    // nothing else can explain the removal.
    enemy->transform().SetPosition({at.x, Enemy::FALLEN_OUT_HEIGHT + 1, at.z});
    Frame();
    EXPECT_TRUE(ref) << "still falling";
    enemy->transform().SetPosition({at.x, Enemy::FALLEN_OUT_HEIGHT - 1, at.z});
    Frame(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(enemies->GetNumberOfEnemies(), 0) << "the waves can be cleared";
    EXPECT_EQ(deaths->deaths, 0);
    EXPECT_EQ(Orbs(), 0);
}

TEST_F(EnemyTest, AHitShrinksAndFlashesTheEnemyThenTintsItTowardsGreen) {
    Enemy* enemy = SpawnVisible();
    engine::Color own = Figure(enemy)->material().color;
    enemy->TakeDamage(1, Vector3(4, 4, 4));  // where it landed does not matter
    // One of 3 hit points is gone, so two thirds of the way between 1.5 and 2 remain: the scale
    // becomes about 1.83.
    EXPECT_EQ(enemy->Hp(), 2);
    // From its own scale 2 towards the midpoint of 2 and 1.
    EXPECT_NEAR(enemy->transform().localScale().x, 1.5f + 0.5f * 2 / 3, 1e-5f);
    Frame(3);  // the 0.05 s flash to light grey
    EXPECT_NEAR(Figure(enemy)->material().color.r, 0.867f, 0.02f);
    // Blue is checked along with red because the figure's own colour is red; only a grey flash
    // brings both to the same level.
    EXPECT_NEAR(Figure(enemy)->material().color.b, 0.867f, 0.02f);
    Seconds(0.3f);
    engine::Color tinted = Figure(enemy)->material().color;
    EXPECT_GT(tinted.g, own.g);  // on its way from red to the green of no hit points
    EXPECT_LT(tinted.g, 0.87f);
}

TEST_F(EnemyTest, ALethalHitKillsOnceAndDropsTheOrbs) {
    StartPlaying();
    struct Case {
        float damage;
        bool giveXP;
        int orbs;
    };
    // 15 XP in orbs of 5: three; without XP, none. Hit points exactly 0 kill.
    for (Case c : {Case{3, true, 3}, Case{3, false, 0}, Case{50, true, 3}}) {
        Enemy* enemy = SpawnVisible();
        Ref<Enemy> ref(enemy);
        // Deaths and orbs pile up over the cases, so each one is judged by its difference.
        int deathsBefore = deaths->deaths;
        int orbsBefore = Orbs();
        enemy->TakeDamage(c.damage, c.giveXP);
        // The object exists until the frame ends and can be hit again; counted twice, this would
        // give two deaths and six orbs.
        enemy->TakeDamage(c.damage, c.giveXP);  // a second lethal hit in the same frame
        EXPECT_EQ(enemy->transform().localScale().x, 2) << "a lethal hit does not shrink";
        EXPECT_EQ(deaths->deaths - deathsBefore, 1) << c.damage;
        EXPECT_EQ(Orbs() - orbsBefore, c.orbs) << c.damage;
        Frame();
        EXPECT_FALSE(ref);
    }
}

TEST_F(EnemyTest, OrbsJumpUpAndScatterWithTheSquareRootOfTheXP) {
    Enemy* enemy = SpawnVisible();
    enemy->TakeDamage(3);
    ASSERT_EQ(Orbs(), 3);
    Frame(3);
    for (int i = 0; i < 3; ++i) {
        auto* body = xps->transform().GetChild(i)->gameObject().GetComponent<engine::Rigidbody>();
        // Velocity times mass gives back the impulse the orb received. Without the upward 8, what
        // remains is the scatter, whose length for 15 XP is about 1.94.
        Vector3 scatter = body->velocity() * body->mass - Vector3(0, 8, 0);
        EXPECT_NEAR(scatter.magnitude(), std::sqrt(15.0f) / 2, 0.1f) << i;
    }
}

TEST_F(EnemyTest, HitsAndTheKillAreSignalledWhereTheEnemyStood) {
    auto* signals = engine::GameObject::Create("Signals")->AddComponent<SignalProbe>();
    StartPlaying();
    Enemy* enemy = SpawnVisible();
    Vector3 at = enemy->transform().position();
    enemy->TakeDamage(1, true);
    enemy->TakeDamage(0, true);  // no hit
    enemy->TakeDamage(5, true);
    enemy->TakeDamage(5, true);  // already dead
    // The killing hit raises only the kill and no hit beside it, and it reports the full 5
    // although just 2 hit points were left.
    EXPECT_EQ(signals->heard, (std::vector<std::string>{"enemy hit", "enemy killed"}));
    EXPECT_EQ(signals->places, (std::vector<Vector3>{at, at}));
    EXPECT_EQ(signals->damages, (std::vector<float>{1, 5}));
    EXPECT_EQ(signals->enemies, (std::vector<engine::GameObject*>{&enemy->gameObject(), &enemy->gameObject()}));
}

TEST_F(EnemyTest, AKnockbackTakesTheWalkAwayForItsRecoveryTimeAndANewOneReplacesIt) {
    Enemy* enemy = SpawnVisible(40);
    // Lets the enemy gather its walk first, so there is one for the push to take away.
    Seconds(0.5f);
    enemy->Knockback(Vector2(0, 400));  // 1.6 s at the default rate
    // The mass rises from 1 to 10 for as long as a knockback lasts, which lets the checks below
    // tell its end.
    EXPECT_EQ(Body(enemy)->mass, 10);
    Seconds(0.5f);
    EXPECT_GT(Body(enemy)->velocity().z, 0);  // pushed away from the player
    EXPECT_EQ(Body(enemy)->mass, 10);

    // The recovery time is the push's length divided by the rate: 400 / 4000 = 0.1 s, where the
    // 1.6 s above mean a default of 250. The first knockback had 1.1 s left, so a mass of 1 after
    // 0.15 s shows that it was dropped.
    enemy->Knockback(Vector2(0, 400), 4000);  // replaces it: 0.1 s
    Seconds(0.15f);
    EXPECT_EQ(Body(enemy)->mass, 1);
    Seconds(0.6f);
    EXPECT_LT(Body(enemy)->velocity().z, -2);  // walking in again, the old push gone

    // With no push left, the recovery time is zero too, so the heavier mass does not outlast the
    // next frame.
    enemy->Knockback(Vector3(0, 500, 0));  // only x and z push: a zero knockback
    Frame();
    EXPECT_EQ(Body(enemy)->mass, 1);
}

TEST_F(EnemyTest, ADeflectionThrowsTheWalkBackAndLetsItRecover) {
    Enemy* enemy = SpawnVisible();
    enemy->Deflect(2, 1);
    // The speed turns negative within the call itself, before any frame, and then climbs back to
    // exactly the default.
    EXPECT_EQ(enemy->Speed(), -Enemy::DEFAULT_SPEED);
    Seconds(1.1f);
    EXPECT_EQ(enemy->Speed(), Enemy::DEFAULT_SPEED);
}

TEST_F(EnemyTest, HitPointsCanBeSetOnceToAPositiveValue) {
    Enemy* enemy = SpawnVisible();
    // A refused zero does not use up the one chance, so the 7 is still taken and only the 9 comes
    // too late.
    enemy->SetHp(0);
    EXPECT_EQ(enemy->Hp(), 3);
    enemy->SetHp(7);
    EXPECT_EQ(enemy->Hp(), 7);
    enemy->SetHp(9);
    EXPECT_EQ(enemy->Hp(), 7);
}

}  // namespace
