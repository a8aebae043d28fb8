/*
 * Filters the mix before limiting it, so the limiter sees the final level; filter and limiter
 * state carry over from call to call.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterBus::MasterBus(int sampleRate)
    : offsetPole_(1 - 2 * 3.14159265f * kOffsetCutoff / static_cast<float>(sampleRate)),
      limiter_(kCeiling, kReleaseSeconds, sampleRate) {}

void MasterBus::Process(float* stereo, int frames) {
    float peak = peak_;
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        for (int ear = 0; ear < 2; ++ear) {
            // A one-pole high-pass far below hearing.
            const float in = frame[ear] * kGain;
            // A constant input cancels out in the difference, and what is left decays by
            // offsetPole_ each frame, about 0.9984 at 48 kHz.
            lastOut_[ear] = in - lastIn_[ear] + offsetPole_ * lastOut_[ear];
            lastIn_[ear] = in;
            frame[ear] = lastOut_[ear];
        }
        limiter_.Process(frame[0], frame[1]);
        peak = std::max({peak, std::fabs(frame[0]), std::fabs(frame[1])});
    }
    peak_ = peak;
}

}  // namespace engine
