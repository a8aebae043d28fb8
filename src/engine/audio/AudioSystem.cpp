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
    mixer_.SetObserver(nullptr);
    current_ = nullptr;
}

bool AudioSystem::FinishRecording(std::string* error) {
    const bool recorded = !recording_ || recording_->Finish(error);
    return (!log_ || log_->Finish(recorded ? error : nullptr)) && recorded;
}

void AudioSystem::LogTo(std::unique_ptr<AudioLog> log) {
    log_ = std::move(log);
    if (AudioLog* to = log_.get()) mixer_.SetObserver([to](const VoiceEvent& e) { to->Write(e); });
}

void AudioSystem::Render() {
    owedFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * AudioMixer::kSampleRate;
    const auto frames = static_cast<long>(owedFrames_);
    owedFrames_ -= static_cast<double>(frames);
    MixFrames(SkipMissedFrames(frames));
}

long AudioSystem::SkipMissedFrames(long frames) {
    // A frame after the window or page was hidden for a while owes all the
    // time away. The device would drop all but its latency's worth anyway, so
    // the voices only move on over the rest; a recording keeps every frame.
    const auto heardAtMost = static_cast<long>(AudioDevice::kMaxLatency * AudioMixer::kSampleRate);
    if (!device_ || recording_ || frames <= heardAtMost) return frames;
    for (long missed = frames - heardAtMost; missed > 0;) {
        const int n = static_cast<int>(std::min<long>(missed, 1 << 24));
        mixer_.Advance(n);
        missed -= n;
    }
    return heardAtMost;
}

void AudioSystem::MixFrames(long frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long>(frames, kBlockFrames));
        if (heard()) {  // else the voices only move on, ending as if mixed
            mixer_.Mix(block_.data(), n);
            master_.Process(block_.data(), n);
            if (device_) device_->Queue(block_.data(), n);
            if (recording_) recording_->Write(block_.data(), n);
        } else {
            mixer_.Advance(n);
        }
        frames -= n;
    }
}

}  // namespace engine
