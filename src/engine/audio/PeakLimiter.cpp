#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling), release_(1 - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {
    heldRing_.fill(1);
}

void PeakLimiter::Process(float& left, float& right) {
    // The peak of this frame, and of the point halfway between the two
    // before it (a cubic through four frames): a wave can crest between its
    // samples, and a converter's output would show it.
    float peak = 0;
    const float in[2] = {left, right};
    for (int ear = 0; ear < 2; ++ear) {
        float* h = history_[static_cast<size_t>(ear)].data();
        const float between = (9 * (h[1] + h[2]) - h[0] - in[ear]) / 16;
        peak = std::max({peak, std::fabs(in[ear]), std::fabs(between)});
        h[0] = h[1];
        h[1] = h[2];
        h[2] = in[ear];
    }
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

    // The smallest gain any frame of the window needs (a monotonic queue).
    if (minSize_ > 0 && minFrame_[static_cast<size_t>(minHead_)] <= frame_ - kWindow) {
        minHead_ = (minHead_ + 1) % kWindow;
        --minSize_;
    }
    while (minSize_ > 0 && minGain_[static_cast<size_t>((minHead_ + minSize_ - 1) % kWindow)] >= need) --minSize_;
    const auto tail = static_cast<size_t>((minHead_ + minSize_) % kWindow);
    minFrame_[tail] = frame_;
    minGain_[tail] = need;
    ++minSize_;
    ++frame_;
    // Down at once, back up slowly; never above what the window needs.
    held_ = std::min(minGain_[static_cast<size_t>(minHead_)], held_ + (1 - held_) * release_);

    // Averaged over the window, the gain falls in a smooth ramp and reaches
    // each peak's need by the time that peak comes out of the delay.
    heldSum_ += static_cast<double>(held_) - heldRing_[static_cast<size_t>(heldAt_)];
    heldRing_[static_cast<size_t>(heldAt_)] = held_;
    heldAt_ = (heldAt_ + 1) % kWindow;
    gain_ = std::min(static_cast<float>(heldSum_ / kWindow), 1.0f);

    float* slot = &delay_[static_cast<size_t>(2 * delayAt_)];
    const float outLeft = slot[0] * gain_, outRight = slot[1] * gain_;
    slot[0] = left;
    slot[1] = right;
    delayAt_ = (delayAt_ + 1) % kLookAheadFrames;
    left = outLeft;
    right = outRight;
}

}  // namespace engine
