#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// The platform's sound output (SDL2), fed from the main thread: each frame
/// queues what it mixed, so no audio thread ever touches the game.
class AudioDevice {
public:
    /// Seconds of sound allowed to wait in the queue.
    static constexpr float kMaxLatency = 0.15f;

    /// The default output for interleaved float stereo, or null with the
    /// reason when the platform has none.
    static std::unique_ptr<AudioDevice> Open(int sampleRate, std::string* error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Queues stereo frames. When frames come faster than the device plays
    /// (a run on the virtual clock), what waits beyond a short latency is
    /// dropped, so sound never lags behind the picture.
    void Queue(const float* stereo, int frames);

private:
    AudioDevice(uint32_t id, int sampleRate) : id_(id), sampleRate_(sampleRate) {}
    uint32_t id_;
    int sampleRate_;
};

}  // namespace engine
