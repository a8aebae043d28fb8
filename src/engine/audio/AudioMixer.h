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

/// How a voice plays its clip.
struct VoiceSettings {
    float left = 1, right = 1;  ///< gain per ear (volume, distance and side folded in)
    float pitch = 1;            ///< playback speed; 2 is an octave up
    float pitchSpread = 0;      ///< the pitch varies by up to this fraction either way
    bool loop = false;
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
/// Mixing allocates nothing.
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kDefaultVoiceCap = 32;

    explicit AudioMixer(int voiceCap = kDefaultVoiceCap);

    /// Starts the clip; no voice (false) when its start limit refuses it or
    /// both gains are 0.
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void StopAll();

    /// Writes `frames` stereo frames (2 x frames floats) of everything playing.
    void Mix(float* stereo, int frames);
    /// Moves everything playing on by `frames` as Mix would, writing nothing:
    /// voices end and starts are limited at the same moments, for a game
    /// nobody hears.
    void Advance(int frames);

    float masterVolume() const { return masterVolume_; }
    /// 0..1; values outside are clamped.
    void SetMasterVolume(float volume);
    bool muted() const { return muted_; }
    void SetMuted(bool muted) { muted_ = muted; }

    int voiceCap() const { return static_cast<int>(voices_.size()); }
    int activeVoices() const;
    /// How many voices play this clip now.
    int VoicesOf(const AudioClip& clip) const;
    const MixerStats& stats() const { return stats_; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;  // null: free
        uint32_t generation = 0;
        double position = 0;  // in clip samples
        double step = 1;
        float left = 1, right = 1;
        bool loop = false;
        long startFrame = 0;
    };
    /// The voice's slot while it plays, else -1.
    int SlotOf(VoiceId id) const;
    Voice* FreeVoice();
    bool AllowStart(const AudioClip& clip);
    float NextSpread();  // in [-1, 1], the mixer's own sequence, apart from the game's
    void MixVoice(Voice& v, float* stereo, int frames);
    void AdvanceVoice(Voice& v, int frames);

    std::vector<Voice> voices_;
    std::vector<double> dueStart_;  // per clip id: the mixer frame its next start is booked for
    float masterVolume_ = 1;
    bool muted_ = false;
    uint32_t spreadState_ = 0x9E3779B9u;
    MixerStats stats_;
};

}  // namespace engine
