#pragma once

#include <cstdint>
#include <functional>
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
    float pitchSpread = 0;      ///< the pitch varies by up to this fraction either way (the clip's own adds to it)
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

/// What the mixer did since it was made.
struct MixerStats {
    long starts = 0;
    long limited = 0;  ///< starts refused by their clip's limits, or with every voice busy with weightier sounds
    long stolen = 0;   ///< voices ended early to make room
    long framesMixed = 0;  ///< mixed or advanced: the mixer's clock
    float peak = 0;    ///< the largest sample summed (none when only advanced), before the master bus
};

/// Something that happened to a voice, for a log of the mix.
struct VoiceEvent {
    enum class Kind { Start, Refused, Stop, End, Stolen };
    Kind kind;
    const AudioClip* clip;
    float gain;   ///< the louder ear's
    float pitch;  ///< the playback speed (0 for a refused start)
    int voices;   ///< sounding after it
    long frame;   ///< on the mixer's clock
};

/// Sums playing clips into interleaved stereo, as a finished game's mix:
/// - A fixed number of voices. A clip may start at most its
///   `maxStartsPerSecond` times a second (on the mixer's own clock, the frames
///   mixed) and sound in at most `maxVoices` voices (its oldest gives way);
///   when all voices are busy the oldest one-shot of the lowest priority gives
///   way, and a start less important than everything playing is refused.
/// - A clip of kLeadPriority or more (a hit on the player, a level-up, a
///   jingle) ducks the music and the lesser sounds while it plays, so it
///   always stands out.
/// - The sum is exact: the MasterBus after it keeps it from clipping.
/// - Nothing clicks: a stopped or displaced voice fades out over
///   kFadeSeconds, and a change of volume or mute glides there over
///   kRampSeconds while anything sounds.
/// Mixing allocates nothing.
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kDefaultVoiceCap = 32;
    static constexpr float kRampSeconds = 0.015f;
    static constexpr float kFadeSeconds = 0.005f;
    static constexpr int kLeadPriority = 2;
    static constexpr float kDuckGain = 0.3f;  ///< what a lead sound leaves of the rest (-10.5 dB)

    explicit AudioMixer(int voiceCap = kDefaultVoiceCap);

    /// Starts the clip; no voice (false) when its limits refuse it or both
    /// gains are 0. An allowed start first stops `replacing` (a source that
    /// plays its clip again), a refused one leaves it playing.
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
    /// Told of every start, refusal, stop and end from now on (none: null).
    void SetObserver(std::function<void(const VoiceEvent&)> observer) { observer_ = std::move(observer); }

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
    static bool Leads(const Voice& v) { return v.clip->priority >= kLeadPriority; }
    /// The voice's slot while it plays, else -1.
    int SlotOf(VoiceId id) const;
    /// A slot for a start of this clip, making room by its limits; null when refused.
    Voice* FreeVoice(const AudioClip& clip);
    void FadeOut(Voice& v, VoiceEvent::Kind why);
    bool AllowStart(const AudioClip& clip);
    void Tell(VoiceEvent::Kind kind, const Voice& v);
    static float PitchOf(const Voice& v);
    float NextSpread();  // in [-1, 1], the mixer's own sequence, apart from the game's
    Ramp& Bus(AudioBus bus) { return bus == AudioBus::Music ? music_ : effects_; }
    const Ramp& Bus(AudioBus bus) const { return bus == AudioBus::Music ? music_ : effects_; }
    /// How long a change of gain takes: none while nothing sounds.
    int RampFrames() const;
    void MixChunk(float* stereo, int frames);
    void MixVoice(Voice& v, float* stereo, int frames);
    /// A voice that played to its end.
    void End(Voice& v);
    void AdvanceVoice(Voice& v, int frames);

    int voiceCap_;
    std::vector<Voice> voices_;
    std::vector<double> dueStart_;  // per clip id: the mixer frame its next start is booked for
    // Stereo, a chunk each: the music, the effects under the lead sounds, and those.
    std::vector<float> musicBuffer_, effectsBuffer_, leadBuffer_;
    Ramp master_, music_, effects_, mute_;
    bool muted_ = false;
    float duck_ = 1;  // what the ducked sounds are heard at now
    uint32_t spreadState_ = 0x9E3779B9u;
    MixerStats stats_;
    std::function<void(const VoiceEvent&)> observer_;
};

}  // namespace engine
