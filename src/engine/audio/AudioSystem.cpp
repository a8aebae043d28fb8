#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(bool useDevice, int voiceCap) : mixer_(voiceCap) {
    if (current_) Debug::Fatal("A second audio system was made while one is running: one at a time");
    current_ = this;
    if (!useDevice) return;
    std::string why;
    device_ = AudioDevice::Open(AudioMixer::kSampleRate, &why);
    if (!device_) Debug::Log("No sound output (" + why + "); the game plays silently");
}

AudioSystem::~AudioSystem() {
    FinishRecording(nullptr);
    current_ = nullptr;
}

bool AudioSystem::FinishRecording(std::string* error) { return !recording_ || recording_->Finish(error); }

void AudioSystem::Render() {
    owedFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * AudioMixer::kSampleRate;
    const auto frames = static_cast<long>(owedFrames_);
    owedFrames_ -= static_cast<double>(frames);
    MixFrames(frames);
}

void AudioSystem::MixFrames(long frames) {
    const bool heard = device_ || recording_;  // else the voices only move on, ending as if mixed
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kBlockFrames));
        if (heard) {
            mixer_.Mix(block_.data(), n);
            if (device_) device_->Queue(block_.data(), n);
            if (recording_) recording_->Write(block_.data(), n);
        } else {
            mixer_.Advance(n);
        }
        frames -= n;
    }
}

}  // namespace engine
