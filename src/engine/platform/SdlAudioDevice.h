#pragma once

#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// SDL2's default sound output, queued from the main thread.
class SdlAudioDevice : public AudioDevice {
public:
    /// The output, or null with the reason.
    static std::unique_ptr<SdlAudioDevice> Open(int sampleRate, std::string* error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Queue(const float* stereo, int frames) override;

private:
    SdlAudioDevice(uint32_t id, int sampleRate) : id_(id), sampleRate_(sampleRate) {}
    uint32_t id_;
    int sampleRate_;
};

}  // namespace engine
