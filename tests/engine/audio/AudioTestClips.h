#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

/// Clips and measures for the audio tests.
namespace audio_test {

/// A clip of a constant level: what the mixer does to it is plain to read.
inline engine::AudioClip Constant(float level, float seconds, int id, float maxStartsPerSecond = 0) {
    engine::AudioClip c(std::vector<float>(static_cast<size_t>(seconds * engine::AudioMixer::kSampleRate), level));
    c.name = "constant" + std::to_string(id);
    c.id = id;
    c.maxStartsPerSecond = maxStartsPerSecond;
    return c;
}

/// Mean square of the samples in [first, first + count).
inline double Energy(const std::vector<float>& s, size_t first = 0, size_t count = SIZE_MAX) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i < s.size() && n < count; ++i, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? sum / static_cast<double>(n) : 0;
}

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

/// `frames` stereo frames from the mixer.
inline std::vector<float> Mix(engine::AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace audio_test
