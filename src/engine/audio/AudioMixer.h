#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Names a voice of the mixer; stale once the voice has ended or been reused.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 names no voice
    explicit operator bool() const { return generation != 0; }
};

/// The two volumes a player sets apart: the music, and every other sound.
enum class AudioBus : uint8_t { Effects, Music };

/// How a voice plays its clip.
struct VoiceSettings {
    float left = 1, right = 1;  ///< gain per ear (volume, distance and side folded in)
    float pitch = 1;            ///< playback speed; 2 is an octave up
    float pitchSpread = 0;      ///< the pitch varies by up to this fraction either way
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

/// What the mixer did since it was made.
struct MixerStats {
    long starts = 0;
    long limited = 0;  ///< starts refused by their clip's starts-per-second limit
    long stolen = 0;   ///< voices ended early to make room under the cap
    long framesMixed = 0;  ///< mixed or advanced: the mixer's clock
    float peak = 0;    ///< the largest sample written (none when only advanced)
};

/// Sums playing clips into interleaved stereo. A fixed number of voices: when
/// all are busy the oldest one-shot gives way. Each clip may start at most its
/// `maxStartsPerSecond` times a second (on the mixer's own clock, the frames
/// mixed), and a soft knee keeps the sum inside -1..1, so bursts never clip.
/// Nothing clicks: a stopped or displaced voice fades out over kFadeSeconds,
/// and a change of volume or mute glides there over kRampSeconds while
/// anything sounds. Mixing allocates nothing.
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kDefaultVoiceCap = 32;
    static constexpr float kRampSeconds = 0.015f;
    static constexpr float kFadeSeconds = 0.005f;

    explicit AudioMixer(int voiceCap = kDefaultVoiceCap);

    /// Starts the clip; no voice (false) when its start limit refuses it or
    /// both gains are 0. An allowed start first stops `replacing` (a source
    /// that plays its clip again), a refused one leaves it playing.
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings, VoiceId replacing = {});
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void StopAll();

    /// Writes `frames` stereo frames (2 x frames floats) of everything playing.
    void Mix(float* stereo, int frames);
    /// Moves everything playing on by `frames` as Mix would, writing nothing:
    /// voices end and starts are limited at the same moments, for a game
    /// nobody hears.
    void Advance(int frames);

    /// The gain everything is heard at, 0..1; values outside are clamped.
    float masterVolume() const { return master_.target; }
    void SetMasterVolume(float volume);
    /// The gain of one bus under the master volume, 0..1.
    float busVolume(AudioBus bus) const { return Bus(bus).target; }
    void SetBusVolume(AudioBus bus, float volume);
    bool muted() const { return muted_; }
    void SetMuted(bool muted);

    int voiceCap() const { return voiceCap_; }
    int activeVoices() const;
    /// How many voices play this clip now (not counting those fading out).
    int VoicesOf(const AudioClip& clip) const;
    const MixerStats& stats() const { return stats_; }

private:
    /// A gain that glides to each new target in a straight line.
    struct Ramp {
        float current = 1, target = 1, step = 0;
        int left = 0;  // samples until it arrives
        void Set(float to, int frames);
        float Next() {
            if (left == 0) return current;
            current = --left == 0 ? target : current + step;
            return current;
        }
        void Skip(int frames);
    };
    struct Voice {
        const AudioClip* clip = nullptr;  // null: free
        uint32_t generation = 0;
        double position = 0;  // in clip samples
        double step = 1;
        float left = 1, right = 1;
        int fading = 0;  // samples of its fade-out left; 0: not fading
        bool loop = false;
        AudioBus bus = AudioBus::Effects;
        long startFrame = 0;
    };
    static constexpr int kChunkFrames = 512;  // mixed at a time, into the buses' buffers
    static constexpr int kFadeFrames = static_cast<int>(kFadeSeconds * kSampleRate);
    /// Slots beyond the cap, where displaced voices fade out.
    static constexpr int kFadeSlots = 8;

    static bool Fading(const Voice& v) { return v.fading > 0; }
    static bool Sounding(const Voice& v) { return v.clip && !Fading(v); }
    void FadeOut(Voice& v);
    Ramp& Bus(AudioBus bus) { return bus == AudioBus::Music ? music_ : effects_; }
    const Ramp& Bus(AudioBus bus) const { return bus == AudioBus::Music ? music_ : effects_; }
    /// How long a change of gain takes: none while nothing sounds.
    int RampFrames() const;
    void MixChunk(float* stereo, int frames);
    /// The voice's slot while it plays, else -1.
    int SlotOf(VoiceId id) const;
    Voice* FreeVoice();
    bool AllowStart(const AudioClip& clip);
    float NextSpread();  // in [-1, 1], the mixer's own sequence, apart from the game's
    void MixVoice(Voice& v, float* stereo, int frames);
    void AdvanceVoice(Voice& v, int frames);

    int voiceCap_;
    std::vector<Voice> voices_;
    std::vector<double> dueStart_;  // per clip id: the mixer frame its next start is booked for
    std::vector<float> musicBuffer_, effectsBuffer_;  // stereo, a chunk each
    Ramp master_, music_, effects_, mute_;
    bool muted_ = false;
    uint32_t spreadState_ = 0x9E3779B9u;
    MixerStats stats_;
};

}  // namespace engine
