/*
 * Checks colour blending by hue and random points on a sphere. Expected colours are built from
 * hues at full saturation and value, so a blend can be stated as a single number, and fixed seeds
 * make the random draws repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/common/ColorUtils.h"
#include "game/common/DVector3.h"

using namespace engine;

namespace {

Color FromHue(float h, float alpha = 1) {
    Color c = Color::HSVToRGB(h, 1, 1);
    c.a = alpha;
    return c;
}

// The alpha must be exactly 1, whatever alpha the expected colour carries.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_EQ(actual.a, 1);
}

TEST(ColorUtilsTest, BlendClampsItsFractionAndIsAlwaysOpaque) {
    Color first{0.8f, 0.2f, 0.1f, 0.3f}, second{0.1f, 0.3f, 0.9f, 0.5f};
    ExpectColor(ColorUtils::Blend(-1, first, second), {0.8f, 0.2f, 0.1f});
    ExpectColor(ColorUtils::Blend(2, first, second), {0.1f, 0.3f, 0.9f});
}

TEST(ColorUtilsTest, HueWrapsOnlyWhenTheSecondLiesHalfATurnBelow) {
    // 0.1 lies 0.8 below 0.9, more than half a turn, so it counts as 1.1. Halfway is 1.0, which is
    // hue 0. The reverse order below does not wrap and passes through 0.5.
    ExpectColor(ColorUtils::Blend(0.5f, FromHue(0.9f), FromHue(0.1f)), FromHue(0.0f));
    ExpectColor(ColorUtils::Blend(0.5f, FromHue(0.1f), FromHue(0.9f)), FromHue(0.5f));
    // 0.2 + 0.25 x 0.4 = 0.3.
    ExpectColor(ColorUtils::Blend(0.25f, FromHue(0.2f), FromHue(0.6f)), FromHue(0.3f));
}

TEST(DVector3Test, PointsLieOnTheSphereOfTheRadiusMagnitude) {
    Vector3 center{1, 2, 3};
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        Vector3 p = DVector3::RandomVectorOnSphere(center, 0.16f);
        EXPECT_NEAR((p - center).magnitude(), 0.16f, 1e-4f);
    }
    EXPECT_EQ(DVector3::RandomVectorOnSphere(center, 0), center);

    Random::InitState(11);
    Vector3 positive = DVector3::RandomVectorOnSphere(center, 2);
    // The draw after the call matches only if both calls used up equally many random numbers.
    float next = Random::value();
    Random::InitState(11);
    Vector3 negative = DVector3::RandomVectorOnSphere(center, -2);
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(Random::value(), next) << "three draws, whatever the sign";
}

TEST(DVector3Test, ConvertToYPlaneLaysXAndYOnTheGround) {
    EXPECT_EQ(DVector3::ConvertToYPlane({1, 2, 3}), Vector3(1, 0, 2));
}

}  // namespace
