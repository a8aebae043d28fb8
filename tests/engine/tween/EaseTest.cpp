/*
 * Checks the easing function against values computed independently from each curve's formula, then
 * against properties the curves share, fixed end points and clamped progress, and last against the
 * size of the back curve's overshoot. A table of curve, progress and expected value drives the
 * first test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// In the in-out rows the second half mirrors the first: quad gives 0.125 at 0.25 and 1 - 0.125 =
// 0.875 at 0.75.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

constexpr float kPi = 3.14159265358979f;

// Expected values worked out from the textbook formulas of each curve.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
    {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
    {Ease::InOutSine, 0.75f, 1 - (1 - std::cos(kPi / 4)) / 2},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    // back-out: 1 + (t-1)^2 * ((s+1)(t-1) + s), s = 1.70158
    {Ease::OutBack, 0.5f, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
    {Ease::OutBack, 0.2f, 1 + 0.64f * (2.70158f * -0.8f + 1.70158f)},
};

TEST(Ease, MatchesItsFormulaAtSamplePoints) {
    for (const auto& c : kCases)
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    // Relies on OutBack being the last enumerator; a curve added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutBack); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(engine::EvaluateEase(ease, 0), 0, 1e-6f) << e;
        EXPECT_NEAR(engine::EvaluateEase(ease, 1), 1, 1e-6f) << e;
        EXPECT_EQ(engine::EvaluateEase(ease, -2), engine::EvaluateEase(ease, 0)) << e;
        EXPECT_EQ(engine::EvaluateEase(ease, 3), engine::EvaluateEase(ease, 1)) << e;
    }
}

TEST(Ease, BackOutOvershootsThenSettles) {
    float peak = 0;
    // Steps of 0.01 are fine enough to catch the top of the curve, near t = 0.58.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::EvaluateEase(Ease::OutBack, i / 100.0f));
    // The classic overshoot of 1.70158 peaks about 10% past the target.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}

}  // namespace
