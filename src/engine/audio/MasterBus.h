#pragma once

#include "engine/audio/PeakLimiter.h"

namespace engine {

/// What every mixed frame passes on its way to the ears: the mix's gain, a
/// filter that takes out any constant offset, and a look-ahead limiter that
/// keeps the peaks, between the samples too, under -1 dB. It allocates nothing.
class MasterBus {
public:
    static constexpr float kGain = 1.5f;     ///< the whole mix, tuned to its loudness target
    static constexpr float kCeiling = 0.82f;  ///< -1.7 dB, peaks between samples included: true peaks stay under -1 dB
    static constexpr float kReleaseSeconds = 0.1f;
    static constexpr float kOffsetCutoff = 12;  ///< Hz: what is below it is taken out

    explicit MasterBus(int sampleRate);

    /// Limits interleaved stereo frames in place (the sound comes out
    /// PeakLimiter::kLookAheadFrames late).
    void Process(float* stereo, int frames);
    /// The largest sample it let out.
    float peak() const { return peak_; }

private:
    float offsetPole_;
    float lastIn_[2] = {}, lastOut_[2] = {};
    PeakLimiter limiter_;
    float peak_ = 0;
};

}  // namespace engine
