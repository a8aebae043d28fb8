#pragma once

#include <chrono>

namespace engine {

/// Real frame times for the window: waits out the rest of a frame when the
/// application's target frame rate asks for fewer frames than vsync gives.
class FramePacer {
public:
    FramePacer();
    /// Seconds since the previous call (the first call: one 60th), after
    /// waiting as long as `targetFrameRate` (frames per second; 0 or less:
    /// no cap) requires.
    float Tick(int targetFrameRate);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
    bool first_ = true;
};

}  // namespace engine
