#include "PhysicsFixture.h"

#include <vector>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class SweepTest : public PhysicsTest {};

// A ball of radius 0.2 at 50 m/s, 1 m a step, at a round thing in its way:
// its sweep's contact slows it in the step it arrives to what closes the gap
// left (Bullet's clamp of the motion alone lets it arrive at full speed), and
// it rests against it, not through and not short.
// A thin tile is ContactTest's.
TEST_F(SweepTest, FastBallStopsAgainstASphereOrCapsuleInTheStepItArrives) {
    struct Case {
        const char* name;
        bool capsule;
        float pitch;     // degrees about x: 90 lays a capsule along the ball's way
        float touching;  // the ball's z against it
    };
    const Case cases[] = {
        {"a post (a static sphere)", false, 0, -0.4f},
        {"a walker's side (a held capsule)", true, 0, -0.45f},
        {"a lying walker's end", true, 90, -1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = Object("Target");
        if (c.capsule) {
            Body(target)->isKinematic = true;
            auto* capsule = target->AddComponent<CapsuleCollider>();
            capsule->radius = 0.25f;
            capsule->height = 2;
            if (c.pitch) target->transform().SetEulerAngles({c.pitch, 0, 0});
        } else {
            Sphere(target, 0.2f);
        }
        auto* ball = Object("Ball", {0, 0, -10.5f});
        Sphere(ball, 0.2f);
        auto* body = Body(ball);
        body->SetVelocity({0, 0, 50});
        Log(ball);
        journal.clear();
        bool arrived = false;
        for (int i = 0; i < 20; ++i) {
            Step();
            if (arrived || ball->transform().position().z < c.touching - 0.03f) continue;
            arrived = true;
            EXPECT_LT(body->velocity().z, 25) << "slowed in the step it arrives";
        }
        EXPECT_NEAR(ball->transform().position().z, c.touching, 0.02f) << "against it, not through or short";
        EXPECT_EQ(Count("Ball:collision:Target"), 1);
        Destroy(ball);
        Destroy(target);
        Step();
    }
}

// A killed enemy's XP orbs: made at one point, each thrown at 40 m/s with a
// scatter of its own, here down at a thin ground tile. Each one's sweep starts
// inside its twins and must still find the ground.
TEST_F(SweepTest, OrbsMadeAtOnePointAndThrownFastStopOnTheGroundAndComeApart) {
    Box(Object("Ground", {0, -0.05f, 0}), {20, 0.1f, 20});
    const Vector3 scatter[] = {{0, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0.3f, 0}, {0, -0.3f, 0.5f}, {0.3f, 0, -0.5f}};
    std::vector<Rigidbody*> orbs;
    for (Vector3 s : scatter) {
        auto* orb = Object("Orb", {0, 2, 0});
        Sphere(orb, 0.2f);
        auto* body = Body(orb, true);
        body->mass = 0.2f;
        body->AddForce(Vector3(0, -8, 0) + s, ForceMode::Impulse);
        orbs.push_back(body);
    }
    Step(100);
    for (size_t i = 0; i < orbs.size(); ++i) {
        Vector3 p = orbs[i]->transform().position();
        EXPECT_NEAR(p.y, 0.2f, 0.02f) << "orb " << i << " rests on the ground";
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT((p - orbs[j]->transform().position()).magnitude(), 0.38f) << "orbs " << j << " and " << i;
    }
}

}  // namespace
