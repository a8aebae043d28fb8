#pragma once

#include <array>

namespace engine {

/// A look-ahead peak limiter for stereo frames: the sound comes out
/// kLookAheadFrames late, turned down smoothly just before every peak that
/// would pass the ceiling (never past it), and back up over the release. The
/// peaks it watches include those between samples, estimated halfway
/// between each two. It allocates nothing.
class PeakLimiter {
public:
    static constexpr int kLookAheadFrames = 96;  ///< 2 ms at 48 kHz: the attack's length

    /// `ceiling` is the largest sample it lets out (linear); the gain comes
    /// back after a peak with a time constant of `releaseSeconds`.
    PeakLimiter(float ceiling, float releaseSeconds, int sampleRate);

    /// Takes a frame in and gives back the frame of kLookAheadFrames ago, limited.
    void Process(float& left, float& right);
    /// The gain applied to the frame that last came out (1: untouched).
    float gain() const { return gain_; }

private:
    static constexpr int kWindow = kLookAheadFrames + 1;  // the frames that come out under one peak's care

    float ceiling_, release_;
    std::array<std::array<float, 3>, 2> history_{};  // each ear's last three frames in, oldest first
    // The last kLookAheadFrames frames in, waiting to come out.
    std::array<float, 2 * kLookAheadFrames> delay_{};
    int delayAt_ = 0;
    // The gains each frame in the window needs, as a queue whose front is their
    // minimum (each entry the frame count it arrived at and its gain).
    std::array<long, kWindow> minFrame_{};
    std::array<float, kWindow> minGain_{};
    int minHead_ = 0, minSize_ = 0;
    long frame_ = 0;
    float held_ = 1;  // the window's minimum, released towards 1
    // The held gains of the window, averaged into the gain applied.
    std::array<float, kWindow> heldRing_{};
    int heldAt_ = 0;
    double heldSum_ = kWindow;
    float gain_ = 1;
};

}  // namespace engine
