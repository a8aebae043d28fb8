#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/PeakLimiter.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kDelay = PeakLimiter::kLookAheadFrames;

TEST(PeakLimiter, QuietSoundPassesUntouchedALittleLate) {
    PeakLimiter limiter(0.5f, 0.1f, kRate);
    for (int i = 0; i < 1000; ++i) {
        float left = 0.4f * std::sin(0.05f * static_cast<float>(i)), right = -left;
        limiter.Process(left, right);
        const float expected = i < kDelay ? 0.0f : 0.4f * std::sin(0.05f * static_cast<float>(i - kDelay));
        ASSERT_FLOAT_EQ(left, expected) << i;
        ASSERT_FLOAT_EQ(right, -expected) << i;
    }
}

TEST(PeakLimiter, PeaksAreHeldUnderTheCeilingByASmoothGain) {
    // A quiet tone with sudden loud clicks, one ear at a time, then quiet again.
    PeakLimiter limiter(0.5f, 0.05f, kRate);
    std::vector<float> gains;
    float peak = 0;
    for (int i = 0; i < kRate / 2; ++i) {
        float tone = 0.3f * std::sin(0.03f * static_cast<float>(i));
        float left = tone, right = tone;
        if (i % 2000 == 500) left = 4;
        if (i % 2000 == 1500) right = -2;
        if (i > kRate / 4) left = right = tone;
        limiter.Process(left, right);
        peak = std::max({peak, std::fabs(left), std::fabs(right)});
        gains.push_back(limiter.gain());
    }
    EXPECT_LE(peak, 0.5f * (1 + 1e-5f));
    float biggestStep = 0;
    for (size_t i = 1; i < gains.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(gains[i] - gains[i - 1]));
    EXPECT_LT(biggestStep, 1.0f / kDelay);  // down over the look-ahead, never in one step
    EXPECT_GT(gains.back(), 0.99f);         // and back up once the clicks stop
}

TEST(PeakLimiter, CrestsBetweenTheSamplesCountAsPeaks) {
    // 6 kHz sampled half a sample off its crests: the samples reach only
    // cos(22.5 degrees) = 0.92 of the wave's crest.
    const float pi = 3.14159265f, offCrest = std::cos(pi / 8);
    PeakLimiter limiter(0.8f, 0.1f, kRate);
    float loudest = 0;
    for (int i = 0; i < 4800; ++i) {
        float left = std::sin(pi / 4 * static_cast<float>(i) + pi / 8), right = left;
        limiter.Process(left, right);
        if (i > 1000) loudest = std::max(loudest, std::fabs(left));
    }
    EXPECT_LT(loudest / offCrest, 0.8f * 1.02f);  // the crest, not the samples, is held to the ceiling
}

TEST(MasterBus, ConstantOffsetsFadeAwayAndTheSumNeverPassesTheCeiling) {
    MasterBus bus(kRate);
    std::vector<float> offset(2 * kRate, 0.3f);
    bus.Process(offset.data(), kRate);
    EXPECT_LT(std::fabs(offset[2 * (kRate - 1)]), 0.001f);  // gone within a second
    std::vector<float> loud(2 * 4800);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = 3 * std::sin(0.01f * static_cast<float>(i / 2));
    bus.Process(loud.data(), 4800);
    EXPECT_LE(audio_test::Peak(loud), MasterBus::kCeiling * (1 + 1e-5f));
    EXPECT_GT(bus.peak(), 0.8f * MasterBus::kCeiling);
}

}  // namespace
