/*
 * Builds small scenes, runs them for a fixed number of steps and checks which contact callbacks
 * arrive, how often and on which object. Tests put a ContactLog on the objects of interest and
 * count lines of the shared journal by prefix. The rules checked include one enter per pair of
 * colliders while the contact lasts, stays on the later overlapping steps, and no contact at all
 * between colliders without a Rigidbody. Step counts belong to each scene: a step covers 0.02 s,
 * and the expected positions follow from that.
 */
#include "PhysicsFixture.h"

#include "engine/core/Quaternion.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {

class ContactTest : public PhysicsTest {};

// The ball needs 15 steps from x = -3 to touch the wall at x = -1.5 and leaves it at x = 1.5 after
// 45, so the 60 steps take in the whole passage.
TEST_F(ContactTest, TriggerEntersOnTheFirstOverlappingStepThenStays) {
    auto* wall = Object("Wall");
    Box(wall, {2, 2, 2}, true);
    Log(wall);
    auto* ball = Object("Ball", {-3, 0, 0});
    Sphere(ball, 0.5f);
    Body(ball)->SetVelocity({5, 0, 0});  // 0.1 per step
    struct Probe : ContactLog {
        float enteredAt = 0;
        // Notes the position during the callback, then hands on to ContactLog, without which the
        // journal would miss the ball's enter.
        void OnTriggerEnter(Collider& other) override {
            enteredAt = transform().position().x;
            ContactLog::OnTriggerEnter(other);
        }
    };
    auto* probe = ball->AddComponent<Probe>();
    Step(60);

    EXPECT_EQ(Count("Ball:enter:Wall"), 1);
    EXPECT_EQ(Count("Wall:enter:Ball"), 1);
    // The ball overlaps the wall (x from -1) in the step that reports it, not one step before.
    EXPECT_GE(probe->enteredAt + 0.5f, -1.0f);
    EXPECT_LT(probe->enteredAt - 0.1f + 0.5f, -1.0f);
    // Overlapping from x = -1.5 to 1.5: 30 steps in all, the first an enter.
    EXPECT_NEAR(Count("Ball:stay:Wall"), 29, 1);
    EXPECT_EQ(Count("Ball:stay:Wall"), Count("Wall:stay:Ball"));
    journal.clear();
    Step(5);
    EXPECT_TRUE(journal.empty()) << "nothing after it has left";
}

// The two logs see the same contact from opposite sides: the other object, the relative velocity
// and the normal are each given from the receiver's point of view.
TEST_F(ContactTest, SolidContactEntersOnceWhileItLasts) {
    auto* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    auto* groundLog = Log(ground);
    auto* ball = Object("Ball", {0, 1, 0});
    Sphere(ball, 0.5f);
    Body(ball, true);
    auto* ballLog = Log(ball);
    Step(100);

    EXPECT_EQ(Count("Ball:collision:Ground"), 1);
    EXPECT_EQ(Count("Ground:collision:Ball"), 1);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "it rests on the ground";
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.gameObject, ground);
    // The ground has a collider but no Rigidbody, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Falling 0.5 units under gravity gives about 3.1 units per second at impact (the root of 2 x
    // 9.81 x 0.5), so a bound of 2 leaves room for stepping.
    EXPECT_GT(hit.relativeVelocity.y, 2) << "the ground came at the falling ball";
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f) << "from the ground towards the ball";
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(groundLog->collisions[0].gameObject, ball);
}

// Only Enemy and Torso carry a log. A contact of the capsule shows up on both, while one of the
// head shows up on Enemy alone, as Head has no log.
TEST_F(ContactTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    // An enemy: the body on the root, two colliders on children (a compound).
    auto* enemy = Object("Enemy", {0, 3, 0});
    Body(enemy, true);
    Log(enemy);
    auto* torso = Object("Torso", {0, 0, 0}, &enemy->transform());
    auto* capsule = torso->AddComponent<CapsuleCollider>();
    Log(torso);
    auto* head = Object("Head", {0, 1.3f, 0}, &enemy->transform());
    Sphere(head, 0.3f);
    EXPECT_EQ(capsule->attachedRigidbody(), enemy->GetComponent<Rigidbody>());
    EXPECT_EQ(&capsule->bodyObject(), enemy);

    auto* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    // The wall spans y 2.5 to 2.7. The capsule, from 2 to 4 at the start, overlaps it at once; the
    // head, its lowest point at y 4, gets there only once the enemy has fallen below y 1.7.
    auto* wall = Object("Wall", {0, 2.6f, 0});
    Box(wall, {4, 0.2f, 4}, true);
    Step(80);

    EXPECT_EQ(Count("Enemy:collision:Ground"), 1);
    EXPECT_EQ(Count("Torso:collision:Ground"), 1);
    // The falling enemy crosses the wall with both parts: one enter per part.
    EXPECT_EQ(Count("Enemy:enter:Wall"), 2);
    EXPECT_EQ(Count("Torso:enter:Wall"), 1);
    EXPECT_NEAR(enemy->transform().position().y, 1, 0.05f) << "the capsule stands on the ground";
}

// The wall has no Rigidbody, so its position comes only from its transform, and a change made
// between two steps must count in the very next one.
TEST_F(ContactTest, StaticTriggerMovedByCodeFollowsItsTransform) {
    auto* ball = Object("Ball");
    Sphere(ball, 0.5f);
    Body(ball);
    Log(ball);
    auto* wall = Object("Wall", {0, 0, 10});
    Box(wall, {1, 1, 1}, true);
    Step(3);
    EXPECT_TRUE(journal.empty());
    // At z 0.5 the wall reaches from z 0 to 1 and so overlaps the ball, whose radius is 0.5.
    wall->transform().SetPosition({0, 0, 0.5f});
    Step();
    // The whole journal is compared, so this also proves that there was a single event. Three
    // steps ran before the move, hence step 4.
    EXPECT_EQ(journal, std::vector<std::string>{"Ball:enter:Wall@4"});
    Step();
    EXPECT_EQ(journal.back(), "Ball:stay:Wall@5");
    wall->transform().SetPosition({0, 0, 10});
    journal.clear();
    Step(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, BodiesChangingSizeKeepTheirContacts) {
    // A ball resting on the ground grows: it keeps touching (no second
    // enter) and rests on its new radius. A trigger growing from nothing
    // starts overlapping once it reaches the wall beside it.
    auto* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    auto* ball = Object("Ball", {0, 0.5f, 0});
    Sphere(ball, 0.5f);
    Body(ball, true);
    Log(ball);
    auto* wall = Object("Wall", {3, 1, 0});
    Box(wall, {1, 1, 1}, true);
    auto* shot = Object("Shot", {2, 1, 0});
    Sphere(shot, 0.5f, true);
    Body(shot);
    // At scale zero the trigger has no extent, and the next 20 steps must pass without an enter.
    shot->transform().SetLocalScale(Vector3::zero());
    Log(shot);
    Step(20);
    EXPECT_EQ(Count("Ball:collision:Ground"), 1);
    EXPECT_EQ(Count("Shot:enter:Wall"), 0);
    for (int i = 1; i <= 20; ++i) {
        ball->transform().SetLocalScale(Vector3::one() * (1 + 0.05f * static_cast<float>(i)));
        // The shot's radius is 0.5 x 0.1 x i. The wall's near face at x 2.5 is 0.5 away from its
        // centre, so they meet at about i = 10.
        shot->transform().SetLocalScale(Vector3::one() * 0.1f * static_cast<float>(i));
        Step();
    }
    Step(30);
    EXPECT_EQ(Count("Ball:collision:Ground"), 1) << "one contact all along";
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f) << "it rests on its doubled radius";
    EXPECT_EQ(Count("Shot:enter:Wall"), 1);
}

// The wall and the tile overlap from the start, but neither has a Rigidbody, and a trigger alone
// does not make the pair count.
TEST_F(ContactTest, StaticCollidersAloneNeverMeet) {
    auto* wall = Object("Wall");
    Box(wall, {2, 2, 2}, true);
    Log(wall);
    Box(Object("Tile"), {1, 1, 1});
    Step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, FastProjectileCannotPassThroughAnEnemyBetweenSteps) {
    // At 50 units per step the pellet is seen at z = -0.5 and z = 0.5 only:
    // both clear of the enemy, which it passes straight through in between.
    struct Case {
        float enemyX;
        int hits;
    };
    // The radii add up to 0.3 + 0.1 = 0.4, so a pellet flying along x = 0 hits an enemy at 0.35
    // and misses one at 0.45.
    for (Case c : {Case{0, 1}, Case{0.35f, 1}, Case{0.45f, 0}}) {
        auto* enemy = Object("Enemy", {c.enemyX, 0, 0});
        Body(enemy)->isKinematic = true;
        auto* capsule = enemy->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 2;
        auto* pellet = Object("Pellet", {0, 0, -10.5f});
        Sphere(pellet, 0.1f, true);
        // A velocity of 50 is 1 unit per 0.02 s step, so the pellet stands at z = -0.5 after ten
        // steps and at 0.5 after eleven.
        Body(pellet)->SetVelocity({0, 0, 50});
        Log(pellet);
        journal.clear();
        Step(20);
        EXPECT_EQ(Count("Pellet:enter:Enemy"), c.hits) << "enemy at x " << c.enemyX;
        // The pellet is already clear of the enemy at the end of the step that reports the hit, so
        // no stay follows.
        EXPECT_EQ(Count("Pellet:stay:Enemy"), 0);
        Destroy(enemy);
        Destroy(pellet);
        Step();
    }
}

TEST_F(ContactTest, CallbacksMayDisableOrDestroyAndGetNothingMore) {
    // A pellet arriving inside two enemies at once disables itself on the first.
    struct OneShot : Component {
        int hits = 0;
        void OnTriggerEnter(Collider&) override {
            ++hits;
            gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
        }
        void OnTriggerStay(Collider&) override { ++hits; }
    };
    for (float x : {-0.3f, 0.3f}) {
        auto* enemy = Object("Enemy", {x, 0, 0});
        Sphere(enemy, 0.5f);
        Body(enemy)->isKinematic = true;
    }
    auto* pellet = Object("Pellet", {0, 0, 0});
    Sphere(pellet, 0.2f, true);
    Body(pellet);
    auto* shot = pellet->AddComponent<OneShot>();
    Step(3);
    EXPECT_EQ(shot->hits, 1);

    // An enemy that destroys whatever touches it, itself included.
    struct Destroyer : Component {
        void OnTriggerEnter(Collider& other) override {
            Destroy(&other.bodyObject());
            Destroy(&gameObject());
        }
    };
    auto* mine = Object("Mine", {5, 0, 0});
    Sphere(mine, 1, true);
    mine->AddComponent<Destroyer>();
    auto* walker = Object("Walker", {5, 0, 0});
    Sphere(walker, 0.5f);
    Body(walker);
    Log(walker);
    Step(3);
    // The walker's own enter is logged once although the mine's callback destroys both. The
    // journal belongs to the fixture and outlives them.
    EXPECT_EQ(Count("Walker:enter:Mine"), 1);
    EXPECT_FALSE(GameObject::Find("Walker"));
    EXPECT_FALSE(GameObject::Find("Mine"));
}

// The player's half depth and the enemy's radius are 0.5 each, so the solid player holds the enemy
// at about z = 1.
TEST_F(ContactTest, TurningIntoATriggerEndsPushingAndStartsOverlapping) {
    auto* player = Object("Player");
    Body(player)->isKinematic = true;
    auto* body = Box(player, {1, 2, 1});
    auto* enemy = Object("Enemy", {0, 0, 2});
    Sphere(enemy, 0.5f);
    Body(enemy)->SetVelocity({0, 0, -2});
    Log(enemy);
    Step(40);
    EXPECT_EQ(Count("Enemy:collision:Player"), 1);
    EXPECT_GT(enemy->transform().position().z, 0.9f) << "held off by the solid player";
    body->isTrigger = true;  // the player has died
    // The contact has stopped the enemy, so it needs its speed again. In 20 steps of 0.04 it
    // covers 0.8 units, well past z = 0.5.
    enemy->GetComponent<Rigidbody>()->SetVelocity({0, 0, -2});
    Step(20);
    EXPECT_EQ(Count("Enemy:enter:Player"), 1);
    EXPECT_GT(Count("Enemy:stay:Player"), 0);
    EXPECT_LT(enemy->transform().position().z, 0.5f) << "walks into the dead player";
}

TEST_F(ContactTest, FreshWorldForANewSceneKeepsPersistentObjectsWorking) {
    auto* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    auto* ball = Object("Ball", {0, 0.5f, 0});
    Sphere(ball, 0.5f);
    Body(ball, true);
    Step(10);
    // Called directly, so that the ground and the ball live on as persistent objects would.
    // Without the ground, the next 50 steps (1 s) would drop the ball by about 4.9 units.
    world.OnSceneUnloaded();
    Step(50);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "still standing on the ground";
}

// At 1 unit per step the ball would stand at z = -0.3 and then at 0.7, both clear of a wall only
// 0.1 thick, so a check of end positions alone would miss it.
TEST_F(ContactTest, FastSolidBodyStopsAtAThinWall) {
    auto* wall = Object("Wall", {0, 0, 0});
    Box(wall, {4, 4, 0.1f});
    auto* ball = Object("Ball", {0, 0, -10.3f});
    Sphere(ball, 0.2f);
    Body(ball)->SetVelocity({0, 0, 50});
    Log(ball);
    Step(20);
    EXPECT_LT(ball->transform().position().z, 0) << "it did not pass through";
    EXPECT_EQ(Count("Ball:collision:Wall"), 1);
}

}  // namespace
