#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"

namespace engine {

/// The engine's sound: after the frame's moments (in the render step) it
/// mixes as much sound as the frame lasted in unscaled time, so sound goes
/// on while the game's time stands still. The mix goes to the platform's
/// output when there is one and to a WAV file when one is recording; with
/// neither, the voices are only moved on, as if mixed into silence. Without a
/// device the amount mixed depends only on the frame times, so a headless run
/// sounds the same every time.
class AudioSystem : public EngineSystem {
public:
    static constexpr int kBlockFrames = 512;

    /// With `useDevice`, tries the platform's output (and says in the log
    /// when there is none).
    explicit AudioSystem(bool useDevice, int voiceCap = AudioMixer::kDefaultVoiceCap);
    ~AudioSystem() override;

    /// The audio system of the running engine, or null.
    static AudioSystem* current() { return current_; }

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    /// What the mix passes on its way out (its gain and limiter).
    const MasterBus& master() const { return master_; }
    bool playsOnDevice() const { return device_ != nullptr; }
    /// Whether what it mixes is heard or recorded, rather than only moved on.
    bool heard() const { return device_ || recording_; }

    /// Writes everything mixed from now on to this file too.
    void RecordTo(std::unique_ptr<WavWriter> writer) { recording_ = std::move(writer); }
    /// Logs every start, refusal, stop and end of a sound from now on.
    void LogTo(std::unique_ptr<AudioLog> log);
    /// Completes the recording and the log, if any; false with the reason
    /// when either failed.
    bool FinishRecording(std::string* error);

    void Render() override;

private:
    /// Moves the voices on over what a long frame owes beyond what can still
    /// be heard; returns the frames left to mix.
    long SkipMissedFrames(long frames);
    void MixFrames(long frames);

    static inline AudioSystem* current_ = nullptr;
    AudioMixer mixer_;
    MasterBus master_{AudioMixer::kSampleRate};
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<WavWriter> recording_;
    std::unique_ptr<AudioLog> log_;
    double owedFrames_ = 0;  // the fraction of a frame not yet mixed
    std::array<float, 2 * kBlockFrames> block_{};
};

}  // namespace engine
