/*
 * Pins down the conventions and edge cases of the maths layer: rotation handedness and order,
 * angle wrapping, damping, color conversion and seeded random numbers. Expected values are worked
 * out by hand or by a second route through the same API, mostly within a tolerance because floats
 * round. The damping and random tests depend on call order, since a velocity or a generator state
 * carries over from one call to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, AxesFollowTheLeftHandedConventions) {
    // A positive pitch tilts forward downwards; a positive yaw turns it to +x.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // a * b applies b first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // The order shows here: pitch first sends forward to (0, -1, 0), which the yaw leaves alone,
    // while yaw first would end at (1, 0, 0).
    ExpectNear((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()));
}

TEST(Quaternion, EulerRoundTripStaysInRange) {
    const Vector3 cases[] = {{0, 0, 0}, {53, 0, 0}, {10, 20, 30}, {-30, 200, 45}, {80, -90, 170}, {0, 359.5f, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares rotations, not angles, since several Euler triples can describe one rotation.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(Quaternion::Euler(-30, 200, 45).eulerAngles(), {330, 200, 45}, 1e-2f);
}

TEST(Quaternion, LookRotationMapsForwardAndKeepsUp) {
    Vector3 dir = Vector3(1, -1, 2).normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0, 1e-5f);  // no roll
    // A half turn of roll would also pass the check above, so up must point upwards too.
    EXPECT_GT((q * Vector3::up()).y, 0);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward still gives a valid rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, SlerpGoesTheShortWay) {
    // 350 and 10 lie 20 degrees apart through 0; the long way round would put the midpoint at 180.
    Quaternion a = Quaternion::Euler(0, 350, 0), b = Quaternion::Euler(0, 10, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()), 0, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 20, 0.01f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float v = 0, x = 0;
    float previous = x;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1 / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10, 0.01f);
    // One step of the formula, worked by hand: omega = 2 / 0.5 = 4, dt = 0.1,
    // x = 0.4, decay = 1 / (1 + 0.4 + 0.0768 + 0.01504).
    v = 0;
    float step = Mathf::SmoothDamp(0, 1, v, 0.5f, 0.1f);
    // The sum is 1.49184, so decay is about 0.6703 and the step about 0.0616. The new speed is
    // omega squared times distance times dt, 16 * 1 * 0.1 = 1.6, times decay.
    float decay = 1 / (1 + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    EXPECT_NEAR(step, 1 - (1 + 0.4f) * decay, 1e-5f);
    EXPECT_NEAR(v, 1.6f * decay, 1e-4f);

    Vector3 vel;
    Vector3 p = Mathf::SmoothDamp(Vector3::zero(), {3, 0, 4}, vel, 0.5f, 0.1f);
    // The offset (3, 0, 4) is 5 long, so the vector form must move 5 times the scalar step.
    EXPECT_NEAR(p.magnitude(), 5 * step, 1e-4f);
}

TEST(Mathf, AngleHelpers) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Angle360(-0.0001f) < 360 ? 1 : 0, 1);
    EXPECT_FLOAT_EQ(Mathf::Angle360(720), 0);
}

TEST(Color, HsvRoundTripAndWrap) {
    float h, s, v;
    Color::RGBToHSV({1, 0.5f, 0}, h, s, v);
    EXPECT_NEAR(h, 30 / 360.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(v, 1);
    Color c = Color::HSVToRGB(1.25f, 1, 1);  // wraps to 0.25: yellow-green
    // 0.25 * 6 = 1.5, halfway through the sector where red falls from 1 to 0 under full green.
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 1, 1e-5f);
    EXPECT_NEAR(c.b, 0, 1e-5f);
}

TEST(Random, RangesAndRepeatability) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);  // the maximum is excluded
        first.push_back(n);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1, 1e-4f);
    }
    // An empty integer range gives its minimum, although the maximum is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
        // The results are dropped, but the calls must stay: they advance the generator just as the
        // first loop did.
        Random::Range(-1.0f, 1.0f);
        Random::onUnitSphere();
    }
}
