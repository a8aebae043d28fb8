/*
 * Checks the force that drives a body towards a wanted velocity by running real physics steps.
 * Tests create a gravity-free body, ask PhysicsUtils for a force and let Push run one step of 0.02
 * s and return the velocity change. Push must therefore follow the force call, since it is what
 * advances the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/PhysicsUtils.h"

using namespace engine;

namespace {

class PhysicsUtilsTest : public ::testing::Test {
protected:
    PhysicsUtilsTest() { engine.AddSystem<PhysicsWorld>(); }
    Rigidbody* Body(float mass, float drag, Vector3 velocity) {
        auto* rb = GameObject::Create("body")->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = mass;
        rb->drag = drag;
        rb->SetVelocity(velocity);
        return rb;
    }
    /// The velocity change one step makes, drag aside.
    Vector3 Push(Rigidbody* rb) {
        Vector3 before = rb->velocity();
        engine.RunFrame(0.02f);
        // The step scales the pushed velocity by 1 - drag x 0.02, which is 0.98 for a drag of 1.
        // Dividing by that factor first leaves only the push once the old velocity is taken off.
        return rb->velocity() / (1 - rb->drag * 0.02f) - before;
    }
    Engine engine;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PhysicsUtilsTest, NothingWantedMeansNoBraking) {
    auto* rb = Body(1, 0, {1, 0, 0});
    // A zero target, a zero force and a null body must each leave the body's motion alone.
    PhysicsUtils::AddForceToReachVelocity(rb, Vector3::zero(), 20);
    PhysicsUtils::AddForceToReachVelocity(rb, {0, 0, 5}, 0);
    PhysicsUtils::AddForceToReachVelocity(nullptr, {0, 0, 5}, 20);
    ExpectNear(Push(rb), Vector3::zero());
}

TEST_F(PhysicsUtilsTest, BodyAtRestGetsTheWholeDragCompensatedTarget) {
    auto* rb = Body(2, 1, Vector3::zero());
    PhysicsUtils::AddForceToReachVelocity(rb, {0, 0, 5}, 10);
    // Target 5 + 0.2 x drag 1 = 5.2, times 10 newtons per unit, over 2 kg for 0.02 s.
    ExpectNear(Push(rb), {0, 0, 5.2f * 10 / 2 * 0.02f});
}

TEST_F(PhysicsUtilsTest, MovingBodyIsPushedOnlyAlongTheTarget) {
    auto* rb = Body(1, 0, {3, 0, 2});
    // The body already does 2 of the wanted 5 along z, so 3 are missing: 3 x 1 x 0.02 = 0.06. The
    // 3 along x plays no part.
    PhysicsUtils::AddForceToReachVelocity(rb, {0, 0, 5}, 1, ForceMode::Acceleration);
    ExpectNear(Push(rb), {0, 0, 3 * 0.02f});  // sideways motion is not opposed

    auto* fast = Body(1, 0, {0, 0, 8});
    PhysicsUtils::AddForceToReachVelocity(fast, {0, 0, 5}, 1, ForceMode::Acceleration);
    ExpectNear(Push(fast), {0, 0, -3 * 0.02f});  // too fast: pushed back
}

TEST_F(PhysicsUtilsTest, ForceLimitIsClampedToWhatOneStepCanTake) {
    struct Case {
        float mass, force, expected;  // velocity change along the target
    };
    // The limit is mass / 0.02, so 50 for 1 kg and 200 for 4 kg, in either direction. At the limit
    // one step makes exactly the wanted change of 1: 200 / 4 x 0.02.
    for (Case c : {Case{1, 100, 50 * 0.02f}, Case{1, -100, -50 * 0.02f}, Case{1, 20, 20 * 0.02f},
                   Case{4, 150, 150 / 4.0f * 0.02f}, Case{4, 300, 200 / 4.0f * 0.02f}}) {
        auto* rb = Body(c.mass, 0, Vector3::zero());
        PhysicsUtils::AddForceToReachVelocity(rb, {1, 0, 0}, c.force);
        EXPECT_NEAR(Push(rb).x, c.expected, 1e-5f) << "mass " << c.mass << " force " << c.force;
    }
}

}  // namespace
