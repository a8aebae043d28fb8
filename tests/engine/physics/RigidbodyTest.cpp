/*
 * Checks how bodies move: by forces, drag and gravity, by code that sets their transform, and by
 * contacts with tiles, walls and each other. The simple tests work out the exact velocity or
 * position after one or a few 0.02 s steps; the scenes with contacts run longer and allow a small
 * tolerance for settling. Velocity is updated before position within a step, so a body's first
 * move already uses its new speed. The last test builds its own engine twice to compare two whole
 * runs.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ForceModesDependOnMassAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one 0.02 s step from a push of 8
    };
    // Force gives 8 / mass x 0.02, so 0.04 for mass 4. Acceleration leaves the mass out: 8 x 0.02
    // = 0.16. Impulse gives 8 / mass without the time, so 2 for mass 4, and VelocityChange adds
    // the 8 as it is.
    const Case cases[] = {
        {ForceMode::Force, 1, 0.16f},         {ForceMode::Force, 4, 0.04f},
        {ForceMode::Acceleration, 1, 0.16f},  {ForceMode::Acceleration, 4, 0.16f},
        {ForceMode::Impulse, 1, 8},           {ForceMode::Impulse, 4, 2},
        {ForceMode::VelocityChange, 1, 8},    {ForceMode::VelocityChange, 4, 8},
    };
    for (const auto& c : cases) {
        auto* rb = Body(Object("body"));
        rb->mass = c.mass;
        rb->AddForce({8, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity().x, 0) << "nothing happens before the step";
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode) << " mass " << c.mass;
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << "a push lasts one step";
        Destroy(&rb->gameObject());
    }
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStep) {
    auto* rb = Body(Object("body"));
    rb->drag = 5;
    rb->SetVelocity({10, 0, 0});
    Step();
    EXPECT_NEAR(rb->velocity().x, 9, 1e-5f);  // 10 x (1 - 5 x 0.02)
    // The position moves by the velocity after drag, 9 x 0.02 = 0.18, not by the 10 set before the
    // step.
    EXPECT_NEAR(rb->transform().position().x, 9 * 0.02f, 1e-5f);
    Step();
    EXPECT_NEAR(rb->velocity().x, 8.1f, 1e-5f);
    // 1 - 100 x 0.02 is -1, so the factor has to stop at zero or the body would fly backwards.
    rb->drag = 100;  // more than a whole step's worth stops it dead
    Step();
    EXPECT_EQ(rb->velocity().x, 0);
}

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    auto* falling = Body(Object("falling"), true);
    auto* floating = Body(Object("floating", {5, 0, 0}), false);
    Step();
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-6f);
    EXPECT_EQ(floating->velocity().y, 0);
    EXPECT_EQ(floating->transform().position().y, 0);
}

// The first step carries the body to z = 0.1 and the move puts it back to z = 0. The second step
// adds 0.1 again, so a result of 0.2 would mean that the old position had survived.
TEST_F(RigidbodyTest, CodeThatMovesABodyIsHonouredAndKeepsItsVelocity) {
    auto* rb = Body(Object("body"));
    Sphere(&rb->gameObject(), 0.5f);
    rb->SetVelocity({0, 0, 5});
    Step();
    rb->transform().SetPosition({3, 0, 0});
    Step();
    Vector3 p = rb->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_NEAR(p.z, 0.1f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 5, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyByCodeAndPushesOthers) {
    auto* pusher = Body(Object("pusher"), true);
    pusher->isKinematic = true;
    Box(&pusher->gameObject(), {1, 1, 1});
    // Even a push that ignores mass must have no effect on a kinematic body.
    pusher->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    auto* ball = Body(Object("ball", {1.2f, 0, 0}));
    Sphere(&ball->gameObject(), 0.5f);
    Step();
    EXPECT_EQ(pusher->transform().position(), Vector3::zero()) << "neither gravity nor forces move it";
    for (int i = 1; i <= 20; ++i) {
        // The two touch when their centres are 1 apart. The ball starts at 1.2, so contact comes
        // at about i = 4, and the pusher ends at x = 1.
        pusher->transform().SetPosition({0.05f * i, 0, 0});
        Step();
    }
    EXPECT_GT(ball->transform().position().x, 1.5f) << "the ball was pushed along";
    EXPECT_FLOAT_EQ(pusher->transform().position().x, 1);
}

TEST_F(RigidbodyTest, RotationSetByCodeTurnsTheShapeAndContactsNeverTurnIt) {
    auto* rb = Body(Object("plank"), true);
    Box(&rb->gameObject(), {4, 0.2f, 0.2f});
    Box(Object("ground", {0, -1, 0}), {20, 1, 20});
    rb->transform().SetEulerAngles({0, 90, 0});  // now lies along z
    Quaternion turned = rb->transform().rotation();
    Step(30);
    EXPECT_EQ(rb->transform().rotation(), turned);
    // The height is read back because the plank has fallen onto the ground, whose top is at y
    // -0.5. It rests at about -0.4, and a probe of radius 0.05 stays clear of the ground. The
    // plank reaches 2 units along z, so 1.8 is inside it.
    auto along = Physics::OverlapSphere({0, rb->transform().position().y, 1.8f}, 0.05f);
    ASSERT_EQ(along.size(), 1u);
    EXPECT_EQ(&along[0]->gameObject(), &rb->gameObject());
    EXPECT_TRUE(Physics::OverlapSphere({1.8f, rb->transform().position().y, 0}, 0.05f).empty());
}

// The velocity set before the object was switched off is kept: on the first step after it is
// switched on again, the body moves 1 x 0.02.
TEST_F(RigidbodyTest, BodiesOnInactiveObjectsStandStill) {
    auto* rb = Body(Object("body"));
    rb->SetVelocity({1, 0, 0});
    rb->gameObject().SetActive(false);
    Step(5);
    EXPECT_EQ(rb->transform().position().x, 0);
    rb->gameObject().SetActive(true);
    Step();
    EXPECT_NEAR(rb->transform().position().x, 0.02f, 1e-6f);
}

TEST_F(RigidbodyTest, WalkersStandOnTilesArePushedAndFallOffEdgesAndThroughGaps) {
    // Two tiles with their tops at y = 0 and a gap of 4 between them (x 10..14).
    Box(Object("left tile", {0, -0.5f, 0}), {20, 1, 20});
    Box(Object("right tile", {24, -0.5f, 0}), {20, 1, 20});
    Box(Object("wall", {-5, 1, 0}), {1, 4, 20});
    // The capsule's default height of 2 and its centre at y 1 put the feet at y 0, so a walker
    // standing on a tile has its position at y 0.
    auto walker = [&](const char* name, Vector3 at) {
        auto* rb = Body(Object(name, at), true);
        auto* capsule = rb->gameObject().AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};  // feet at the object's origin
        capsule->radius = 0.5f;
        return rb;
    };
    auto* standing = walker("standing", {0, 0.3f, 5});
    auto* pushed = walker("pushed", {0, 0, -5});
    auto* walking = walker("walking", {8, 0, 0});
    auto* atWall = walker("at the wall", {-2, 0, 8});
    auto* sunk = walker("sunk", {0, -0.6f, -8});
    auto* lying = walker("lying", {3, 0.2f, 8});
    // The turn also carries the capsule's centre from (0, 1, 0) to (-1, 0, 0), so its axis lies at
    // the object's own height. Starting at y 0.2 with radius 0.5, it is 0.3 deep in the tile.
    lying->transform().SetEulerAngles({0, 0, 90});  // along x, its side down
    Step(40);
    EXPECT_NEAR(standing->transform().position().y, 0, 0.02f) << "dropped, it comes to rest on the top";
    EXPECT_NEAR(standing->velocity().magnitude(), 0, 0.05f);
    EXPECT_NEAR(sunk->transform().position().y, 0, 0.02f) << "pushed up out of the tile";
    EXPECT_NEAR(lying->transform().position().y, 0.5f, 0.02f) << "its axis a radius over the top";

    for (int i = 0; i < 60; ++i) {
        pushed->AddForce({0, 0, 10});
        // Only the horizontal speed is replaced. Writing 0 for y would wipe out the fall that
        // gravity builds up, and the walker would hardly sink into the gap.
        walking->SetVelocity({5, walking->velocity().y, 0});
        atWall->SetVelocity({-5, atWall->velocity().y, 0});
        Step();
    }
    EXPECT_GT(pushed->transform().position().z, -4) << "a push slides it along the top";
    EXPECT_NEAR(pushed->transform().position().y, 0, 0.02f);
    // The wall's near side is at x -4.5, and the capsule's radius adds 0.5.
    EXPECT_NEAR(atWall->transform().position().x, -4, 0.05f) << "held by the wall's side";
    // At 0.1 per step the walker reaches the edge at x 10 after 20 of the 60 steps, which leaves
    // 0.8 s for crossing the gap and falling.
    EXPECT_LT(walking->transform().position().y, -1) << "walked off the edge, it falls into the gap";
    EXPECT_LT(walking->transform().position().x, 14) << "and not over it";
    EXPECT_NEAR(standing->transform().position().y, 0, 0.02f) << "still standing";
}

TEST_F(RigidbodyTest, OrbsMeetWalkersRoundTheirSidesAndCaps) {
    // A walker's capsule (radius 0.5, its axis from y -0.5 to 0.5, held by
    // code) and an XP orb (radius 0.25) that touch when 0.75 from the axis.
    enum class Outcome { Stopped, PushedOut, Apart, PassesThrough };
    struct Case {
        const char* name;
        Vector3 orbAt, orbVelocity;
        Vector3 press;     // pushing the orb each step, as gravity would
        float walkerStep;  // x moved by code each step
        Outcome outcome;
    };
    // On the axis itself the distance is zero and gives no direction to push in, yet the orb must
    // still leave sideways. The moving walker covers 40 x 0.05 = 2 units and meets the orb after
    // the first 0.25.
    const Case cases[] = {
        {"pressed against its side", {1.2f, 0, 0}, {-2, 0, 0}, {-10, 0, 0}, 0, Outcome::Stopped},
        {"dropped onto its cap", {0, 1.7f, 0}, {}, {0, -9.81f, 0}, 0, Outcome::Stopped},
        {"deep inside", {0.3f, 0.2f, 0}, {}, {}, 0, Outcome::PushedOut},
        {"on its axis", {0, 0.2f, 0}, {}, {}, 0, Outcome::PushedOut},
        {"ahead of it as it walks", {1, 0.3f, 0}, {}, {}, 0.05f, Outcome::PushedOut},
        {"apart", {2, 0, 0}, {0, 0, 1}, {}, 0, Outcome::Apart},
        {"collected (a trigger)", {1.2f, 0, 0}, {-2, 0, 0}, {}, 0, Outcome::PassesThrough},
    };
    for (const Case& c : cases)
        for (bool orbFirst : {true, false}) {  // Bullet sees the pair in either order
            SCOPED_TRACE(std::string(c.name) + (orbFirst ? ", orb made first" : ", walker made first"));
            // Orbs are made without gravity, so the case's press is the only steady push on them.
            // Only the collected orb is a trigger.
            auto makeOrb = [&] {
                auto* orb = Object("orb", c.orbAt);
                Sphere(orb, 0.25f, c.outcome == Outcome::PassesThrough);
                Body(orb)->SetVelocity(c.orbVelocity);
                Log(orb);
                return orb;
            };
            auto makeWalker = [&] {
                auto* walker = Object("walker");
                Body(walker)->isKinematic = true;
                walker->AddComponent<CapsuleCollider>();
                return walker;
            };
            GameObject* orb = orbFirst ? makeOrb() : nullptr;
            GameObject* walker = makeWalker();
            if (!orb) orb = makeOrb();
            // Every case uses the same two names, so lines left from the last case would be
            // counted again.
            journal.clear();
            for (int i = 1; i <= 40; ++i) {
                walker->transform().SetPosition({c.walkerStep * i, 0, 0});
                orb->GetComponent<Rigidbody>()->AddForce(c.press, ForceMode::Acceleration);
                Step();
            }
            Vector3 p = orb->transform().position(), w = walker->transform().position();
            // The point of the walker's axis nearest to the orb. An orb resting on the cap at y
            // 1.25 is clamped to 0.5, so the distance is 0.75 and the gap 0. A negative gap means
            // overlap.
            Vector3 onAxis{w.x, std::clamp(p.y, -0.5f, 0.5f), w.z};
            float gap = (p - onAxis).magnitude() - 0.75f;
            // Where the orb would be after 40 steps (0.8 s) had nothing touched it: the collected
            // one goes from x 1.2 to -0.4.
            Vector3 unhindered = c.orbAt + c.orbVelocity * 0.8f;
            switch (c.outcome) {
                case Outcome::Stopped:
                    EXPECT_EQ(Count("orb:collision:walker"), 1);
                    EXPECT_NEAR(gap, 0, 0.02f) << "resting against it";
                    // The press is still applied in every step, so a speed near zero means that
                    // the contact cancels it.
                    EXPECT_NEAR(orb->GetComponent<Rigidbody>()->velocity().magnitude(), 0, 0.05f);
                    break;
                case Outcome::PushedOut:
                    EXPECT_EQ(Count("orb:collision:walker"), 1);
                    EXPECT_GT(gap, -0.02f) << "out of the capsule";
                    EXPECT_NEAR(p.y, c.orbAt.y, 0.02f) << "sideways, not out through a cap";
                    break;
                case Outcome::Apart:
                    EXPECT_TRUE(journal.empty());
                    EXPECT_NEAR((p - unhindered).magnitude(), 0, 1e-4f);
                    break;
                case Outcome::PassesThrough:
                    EXPECT_EQ(Count("orb:enter:walker"), 1);
                    EXPECT_NEAR((p - unhindered).magnitude(), 0, 1e-4f) << "never pushed";
                    break;
            }
            Destroy(orb);
            Destroy(walker);
            Step();
        }
}

/// Twenty balls dropped into a heap: the same run twice gives the same heap.
std::vector<Vector3> DropHeap() {
    // A local engine, gone when the function returns, so nothing of the first run is carried over
    // into the second.
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    auto* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 20; ++i) {
        auto* o = GameObject::Create("ball");
        // The offsets in x and z repeat every six balls and keep them from standing in one
        // straight column, so they roll off each other and many contacts shape the result.
        o->transform().SetPosition({0.1f * (i % 3), 0.5f + 0.9f * i, 0.1f * (i % 2)});
        o->AddComponent<SphereCollider>();
        balls.push_back(o->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 150; ++i) engine.RunFrame(0.02f);
    std::vector<Vector3> out;
    for (auto* b : balls) out.push_back(b->transform().position());
    return out;
}

// A plain TEST without the fixture, so the engines inside DropHeap are the only ones built here.
TEST(RigidbodyDeterminismTest, SameInputsGiveTheSameRun) {
    auto first = DropHeap();
    auto second = DropHeap();
    EXPECT_EQ(first, second);
    // Guards against an empty success: balls lying flat on the ground would agree in both runs
    // without having piled up.
    EXPECT_GT(first.back().y - first.front().y, 0.5f) << "the balls did heap up";
}

}  // namespace
