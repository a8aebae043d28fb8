/*
 * Renders short JSON sound descriptions through SoundSynth::Render and judges the clips by
 * measurement. Mean square tells how loud a stretch is and sign changes tell its pitch; both
 * helpers take seconds and turn them into sample indices with kRate. Most descriptions use a flat
 * envelope, so that nothing but the feature under test shapes the samples. The last test feeds in
 * descriptions that must be refused and searches the error text for the path and the reason.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;
using audio_test::Energy;

namespace {

constexpr int kRate = SoundSynth::kSampleRate;

// A refused description fails the test with the synth's own message, but EXPECT does not stop it:
// the null clip is still returned, so a caller needs its own check before reading samples.
std::unique_ptr<AudioClip> Render(const char* text) {
    std::string error;
    auto clip = SoundSynth::Render(nlohmann::json::parse(text), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

/// Mean square over [from, to) seconds.
double EnergyBetween(const AudioClip& c, float from, float to) {
    // Energy takes a first sample and a count, not an end index, hence the subtraction.
    return Energy(c.samples(), static_cast<size_t>(from * kRate), static_cast<size_t>((to - from) * kRate));
}

/// Sign changes per second over [from, to) seconds: twice the frequency of a tone.
double Crossings(const AudioClip& c, float from, float to) {
    int n = 0;
    // Starts one past the first sample because each step looks back at i - 1. Zero counts as
    // positive, so pure silence has no crossings.
    for (auto i = static_cast<size_t>(from * kRate) + 1; i < static_cast<size_t>(to * kRate); ++i)
        if ((c.samples()[i - 1] < 0) != (c.samples()[i] < 0)) ++n;
    // A 440 Hz tone over 0.08 s crosses about 70 times, which gives 880 per second and 440 once
    // halved. In a window of 0.02 s a single crossing is worth 25 Hz after halving, so short
    // windows need wide tolerances.
    return n / (to - from);
}

TEST(SoundSynth, TheEnvelopeRisesHoldsAndFallsToSilence) {
    auto c = Render(R"({"layers": [{"wave": "square", "duration": 0.3, "frequency": 200,
                        "envelope": {"attack": 0.1, "decay": 0.05, "sustain": 0.5, "release": 0.2}}]})");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->length(), 0.5, 1e-3);  // held, then released
    // Attack and decay are over at 0.15 s and the release begins at 0.3 s, so this window holds
    // the sustain alone: samples of plus or minus 0.5 have a mean square of 0.25.
    EXPECT_NEAR(EnergyBetween(*c, 0.2f, 0.3f), 0.25, 0.01);  // a square at half level
    EXPECT_LT(EnergyBetween(*c, 0, 0.03f), EnergyBetween(*c, 0.06f, 0.09f));  // the attack rises
    EXPECT_NEAR(EnergyBetween(*c, 0.095f, 0.105f), 1, 0.1);                    // to the full level
    EXPECT_LT(EnergyBetween(*c, 0.45f, 0.5f), EnergyBetween(*c, 0.3f, 0.35f) / 4);  // and fades
    EXPECT_NEAR(c->samples().back(), 0, 0.01);
}

TEST(SoundSynth, SweepsTunesAndLoops) {
    auto sweep = Render(R"({"layers": [{"wave": "sine", "duration": 0.4, "frequency": [2000, 250],
                            "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
    ASSERT_TRUE(sweep);
    // The pitch moves all the time, so it is measured in short windows at the two ends of the
    // sweep.
    EXPECT_NEAR(Crossings(*sweep, 0, 0.02f) / 2, 2000, 150);
    EXPECT_NEAR(Crossings(*sweep, 0.38f, 0.4f) / 2, 250, 60);

    // A4 then a rest then A5: sound, silence, sound an octave up.
    auto tune = Render(R"({"layers": [{"wave": "sine", "notes": ["A4", "-", "A5"], "step": 0.1,
                           "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
    ASSERT_TRUE(tune);
    // Each window stays 0.01 s inside its 0.1 s note, which keeps the changes between notes out of
    // the count.
    EXPECT_NEAR(Crossings(*tune, 0.01f, 0.09f) / 2, 440, 15);
    // Exactly zero, with no tolerance: a rest must add nothing at all.
    EXPECT_EQ(EnergyBetween(*tune, 0.1f, 0.2f), 0);
    EXPECT_NEAR(Crossings(*tune, 0.21f, 0.29f) / 2, 880, 15);

    // A tail past the end of a loop wraps round to its start.
    auto loop = Render(R"({"length": 1, "layers": [{"wave": "noise", "start": 0.9, "duration": 0.2,
                           "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
    ASSERT_TRUE(loop);
    // The noise runs from 0.9 to 1.1 s, yet the given length holds the clip to one second; the
    // last 0.1 s lands on 0 to 0.1 s.
    EXPECT_EQ(loop->samples().size(), static_cast<size_t>(kRate));
    EXPECT_GT(EnergyBetween(*loop, 0, 0.1f), 0.1);
    EXPECT_EQ(EnergyBetween(*loop, 0.2f, 0.8f), 0);
}

TEST(SoundSynth, SoundsRepeatAndAreTurnedDownRatherThanClipped) {
    const char* crunch = R"({"layers": [{"wave": "noise", "duration": 0.1, "frequency": [900, 60], "lowpass": 2000}]})";
    // Two separate renders must match sample for sample, so the noise has to come from a
    // repeatable sequence.
    EXPECT_EQ(Render(crunch)->samples(), Render(crunch)->samples());

    // Three full sines in step add up to 3: the sum keeps its shape at full scale.
    auto loud = Render(R"({"volume": 2, "layers": [
        {"wave": "sine", "duration": 0.1, "frequency": 100, "envelope": {"attack": 0, "sustain": 1, "release": 0}},
        {"wave": "sine", "duration": 0.1, "frequency": 100, "envelope": {"attack": 0, "sustain": 1, "release": 0}},
        {"wave": "sine", "duration": 0.1, "frequency": 100, "envelope": {"attack": 0, "sustain": 1, "release": 0}}]})");
    ASSERT_TRUE(loud);
    EXPECT_FLOAT_EQ(audio_test::Peak(loud->samples()), 1);
    // Ten whole cycles of a full-scale sine average 0.5. Cut off at full scale instead, the wave
    // would stay longer near 1 and measure higher.
    EXPECT_NEAR(EnergyBetween(*loud, 0, 0.1f), 0.5, 0.01);  // a sine's, not the flat tops of a clipped one
}

TEST(SoundSynth, SquaresAndSawsAreBandLimitedAndCentred) {
    // With a duty of 0.2 a plain square is high for a fifth of the time, which averages 0.2 - 0.8
    // = -0.6, so the centring has a real offset to remove.
    for (const char* wave : {R"({"layers": [{"wave": "square", "duration": 0.5, "frequency": 1000, "duty": 0.2,
                                 "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})",
                             R"({"layers": [{"wave": "saw", "duration": 0.5, "frequency": 1000,
                                 "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"}) {
        auto c = Render(wave);
        ASSERT_TRUE(c);
        const std::vector<float>& s = c->samples();
        double sum = 0;
        float jump = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            sum += s[i];
            jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01) << "no offset: " << wave;
        EXPECT_LT(jump, 1.6f) << "each edge spread over two samples, not one step of 2: " << wave;
    }
}

TEST(SoundSynth, BrokenDescriptionsNameThePathAndTheFault) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The two volume cases also have an empty layer list, so they hold the synth to reporting the
    // volume. In the last case 29 + 5 = 34 s passes the limit although neither number does alone.
    const Case cases[] = {
        {R"([1])", "/: expected a sound object"},
        {R"({"layers": []})", "/layers: expected a list of layers"},
        {R"({"volume": -1, "layers": []})", "/volume: expected a number from 0 to 4"},
        {R"({"volume": 1e300, "layers": []})", "/volume: expected a number from 0 to 4"},  // no float holds it
        {R"({"layers": [{"wave": "sqare", "duration": 1}]})", "/layers/0/wave: unknown wave 'sqare'"},
        {R"({"layers": [{"wave": "sine", "duration": 1}]})", "/layers/0/frequency: a tone needs a frequency"},
        {R"({"layers": [{"wave": "sine", "frequency": 440}]})", "/layers/0/duration: expected the seconds"},
        {R"({"layers": [{"wave": "saw", "duration": 1, "frequency": [440, -2]}]})", "/layers/0/frequency: expected a frequency"},
        {R"({"layers": [{"wave": "saw", "duration": 1, "frequency": 1e300}]})", "/layers/0/frequency: expected a frequency"},
        {R"({"layers": [{"wave": "sine", "notes": ["C5", "H2"]}]})", "/layers/0/notes/1: unknown note 'H2'"},
        {R"({"layers": [{"wave": "sine", "duration": 1, "frequency": 1, "envelope": {"sustain": 2}}]})",
         "/layers/0/envelope/sustain: expected a number from 0 to 1"},
        {R"({"layers": [{"wave": "sine", "start": 29, "duration": 5, "frequency": 1}]})", "longer than 30 s"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(SoundSynth::Render(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
