#pragma once

#include <memory>
#include <string>

namespace engine {

/// The platform's sound output, fed from the main thread: each frame queues
/// what it mixed, so no audio thread ever touches the game.
class AudioDevice {
public:
    /// Seconds of sound allowed to wait in the queue.
    static constexpr float kMaxLatency = 0.15f;

    /// The default output for interleaved float stereo, or null with the
    /// reason when the platform has none.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, std::string* error);
    virtual ~AudioDevice() = default;

    /// Queues stereo frames. When frames come faster than the device plays
    /// (a run on the virtual clock), what waits beyond a short latency is
    /// dropped, so sound never lags behind the picture.
    virtual void Queue(const float* stereo, int frames) = 0;

    /// The platform's side of Open (in the platform module).
    using OpenFunction = AudioDevice*(int sampleRate, std::string* error);
};

}  // namespace engine
