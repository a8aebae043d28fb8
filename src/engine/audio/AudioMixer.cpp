#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
constexpr double kNeverStarted = -1e300;
/// The lead sounds duck the rest this fast, and let go this slowly (seconds).
constexpr float kDuckAttack = 0.01f, kDuckRelease = 0.25f;

/// A looping voice's place past the end, back inside its clip (a clip
/// shorter than a step passes its end more than once). No library call: the
/// mixing loop keeps its values in registers.
double Wrap(double position, double size) {
    do position -= size;
    while (position >= size);
    return position;
}

/// The share of the way to its target a smoothed value moves each sample.
float PerSample(float seconds) { return 1 - std::exp(-1.0f / (seconds * AudioMixer::kSampleRate)); }
const float kDuckAttackStep = PerSample(kDuckAttack), kDuckReleaseStep = PerSample(kDuckRelease);
}  // namespace

AudioMixer::AudioMixer(int voiceCap)
    : voiceCap_(std::max(voiceCap, 1)),
      voices_(static_cast<size_t>(voiceCap_ + kFadeSlots)),
      musicBuffer_(2 * kChunkFrames),
      effectsBuffer_(2 * kChunkFrames),
      leadBuffer_(2 * kChunkFrames) {}

void AudioMixer::Ramp::Set(float to, int frames) {
    target = to;
    left = std::max(frames, 0);
    if (left == 0) current = to;
    else step = (to - current) / static_cast<float>(left);
}

void AudioMixer::Ramp::Skip(int frames) {
    if (frames >= left) {
        current = target;
        left = 0;
    } else {
        current += step * static_cast<float>(frames);
        left -= frames;
    }
}

VoiceId AudioMixer::Play(const AudioClip& clip, const VoiceSettings& settings, VoiceId replacing) {
    // A start nobody would hear takes neither a voice nor a place under the limit.
    if (clip.frames() == 0 || (settings.left <= 0 && settings.right <= 0)) return {};
    Voice* v = AllowStart(clip) ? (Stop(replacing), FreeVoice(clip)) : nullptr;
    if (!v) {
        ++stats_.limited;
        if (observer_) observer_({VoiceEvent::Kind::Refused, &clip, std::max(settings.left, settings.right), 0,
                                  activeVoices(), stats_.framesMixed});
        return {};
    }
    const float spread = settings.pitchSpread + clip.pitchSpread;
    const float pitch = settings.pitch * (spread > 0 ? 1 + spread * NextSpread() : 1);
    v->clip = &clip;
    v->position = 0;
    v->step = std::max(pitch, 0.01f) * static_cast<double>(clip.sampleRate) / kSampleRate;
    v->left = settings.left;
    v->right = settings.right;
    v->loop = settings.loop;
    v->bus = settings.bus;
    v->fading = 0;
    v->startFrame = stats_.framesMixed;
    ++stats_.starts;
    Tell(VoiceEvent::Kind::Start, *v);
    return {static_cast<uint32_t>(v - voices_.data()), v->generation};
}

void AudioMixer::Tell(VoiceEvent::Kind kind, const Voice& v) {
    if (observer_) observer_({kind, v.clip, std::max(v.left, v.right), PitchOf(v), activeVoices(), stats_.framesMixed});
}

float AudioMixer::PitchOf(const Voice& v) {
    return static_cast<float>(v.step * kSampleRate / static_cast<double>(v.clip->sampleRate));
}

bool AudioMixer::AllowStart(const AudioClip& clip) {
    if (clip.maxStartsPerSecond <= 0) return true;
    const auto id = static_cast<size_t>(clip.id);
    if (id >= dueStart_.size()) dueStart_.resize(id + 1, kNeverStarted);
    // Each start books the clip's next one a gap later. Starting up to half a
    // gap early keeps the full rate when requests come on frame boundaries,
    // and two starts are never closer than half a gap (so a burst in one
    // frame starts once).
    double& due = dueStart_[id];
    const double gap = kSampleRate / static_cast<double>(clip.maxStartsPerSecond);
    const auto now = static_cast<double>(stats_.framesMixed);
    if (now < due - gap / 2) return false;
    due = std::max(now, due) + gap;
    return true;
}

AudioMixer::Voice* AudioMixer::FreeVoice(const AudioClip& clip) {
    Voice *free = nullptr, *weakest = nullptr, *oldestFading = nullptr, *oldestOwn = nullptr;
    int sounding = 0, own = 0;
    auto older = [](const Voice* a, const Voice& b) { return !a || b.startFrame < a->startFrame; };
    for (Voice& v : voices_) {
        if (!v.clip) {
            if (!free) free = &v;
        } else if (Fading(v)) {
            if (!oldestFading || v.fading < oldestFading->fading) oldestFading = &v;
        } else {
            ++sounding;
            if (v.clip == &clip) {
                ++own;
                if (older(oldestOwn, v)) oldestOwn = &v;
            }
            // Loops (the music) are never cut off for a one-shot.
            if (!v.loop && (!weakest || v.clip->priority < weakest->clip->priority ||
                            (v.clip->priority == weakest->clip->priority && v.startFrame < weakest->startFrame)))
                weakest = &v;
        }
    }
    Voice* cut = nullptr;
    if (clip.maxVoices > 0 && own >= clip.maxVoices && oldestOwn && !oldestOwn->loop) {
        cut = oldestOwn;  // its own oldest voice makes room, the newest is heard
    } else if (sounding >= voiceCap_) {
        if (!weakest || weakest->clip->priority > clip.priority) return nullptr;
        cut = weakest;
    }
    if (cut) {
        ++stats_.stolen;
        FadeOut(*cut, VoiceEvent::Kind::Stolen);
    }
    // Only when more voices fade out at once than there are spare slots is a fade cut short.
    Voice* v = free ? free : oldestFading ? oldestFading : cut;
    ++v->generation;
    return v;
}

void AudioMixer::FadeOut(Voice& v, VoiceEvent::Kind why) {
    ++v.generation;  // no longer anyone's voice
    v.fading = kFadeFrames;
    Tell(why, v);
}

int AudioMixer::SlotOf(VoiceId id) const {
    if (!id || id.slot >= voices_.size()) return -1;
    const Voice& v = voices_[id.slot];
    return Sounding(v) && v.generation == id.generation ? static_cast<int>(id.slot) : -1;
}

void AudioMixer::Stop(VoiceId voice) {
    if (int slot = SlotOf(voice); slot >= 0) FadeOut(voices_[static_cast<size_t>(slot)], VoiceEvent::Kind::Stop);
}

bool AudioMixer::IsPlaying(VoiceId voice) const { return SlotOf(voice) >= 0; }

void AudioMixer::StopAll() {
    for (Voice& v : voices_)
        if (Sounding(v)) FadeOut(v, VoiceEvent::Kind::Stop);
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), Sounding));
}

int AudioMixer::VoicesOf(const AudioClip& clip) const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return Sounding(v) && v.clip == &clip; }));
}

int AudioMixer::RampFrames() const {
    const bool sounding = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; });
    return sounding ? static_cast<int>(kRampSeconds * kSampleRate) : 0;
}

void AudioMixer::SetMasterVolume(float volume) { master_.Set(std::clamp(volume, 0.0f, 1.0f), RampFrames()); }

void AudioMixer::SetBusVolume(AudioBus bus, float volume) { Bus(bus).Set(std::clamp(volume, 0.0f, 1.0f), RampFrames()); }

void AudioMixer::SetMuted(bool muted) {
    muted_ = muted;
    mute_.Set(muted ? 0.0f : 1.0f, RampFrames());
}

float AudioMixer::NextSpread() {
    spreadState_ ^= spreadState_ << 13;
    spreadState_ ^= spreadState_ >> 17;
    spreadState_ ^= spreadState_ << 5;
    return static_cast<float>(spreadState_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void AudioMixer::MixVoice(Voice& v, float* stereo, int frames) {
    // The voice's values are read into locals once: the samples written
    // could otherwise alias them, and be reloaded after every sample. Each
    // sample's place is counted from the block's start (or the last wrap),
    // not summed sample by sample, so a voice ends where Advance ends it.
    const std::vector<float>& samples = v.clip->samples();
    const float* s = samples.data();
    const size_t count = samples.size();
    const double size = static_cast<double>(count), step = v.step;
    const float left = v.left, right = v.right, wrapped = v.loop ? s[0] : 0.0f;
    // A fading voice falls in a straight line to nothing, then ends.
    int fading = v.fading;
    const float fadeStep = fading > 0 ? 1.0f / kFadeFrames : 0.0f;
    float fade = fading > 0 ? static_cast<float>(fading) * fadeStep : 1.0f;
    double start = v.position, position = start;
    int taken = 0;  // samples since `start`
    for (int i = 0; i < frames; ++i) {
        // Never negative: through a signed integer the cast is one instruction.
        const auto at = static_cast<size_t>(static_cast<int64_t>(position));
        const float frac = static_cast<float>(position - static_cast<double>(at));
        const float next = at + 1 < count ? s[at + 1] : wrapped;
        const float sample = (s[at] + (next - s[at]) * frac) * fade;
        stereo[2 * i] += sample * left;
        stereo[2 * i + 1] += sample * right;
        if (fading > 0) {
            fade -= fadeStep;
            if (--fading == 0) {
                v.clip = nullptr;
                return;
            }
        }
        position = start + static_cast<double>(++taken) * step;
        if (position >= size) {
            if (!v.loop) {
                End(v);
                return;
            }
            start = position = Wrap(position, size);
            taken = 0;
        }
    }
    v.position = position;
    v.fading = fading;
}

void AudioMixer::AdvanceVoice(Voice& v, int frames) {
    if (Fading(v)) {
        // Ends where MixVoice ends it: after its fade or its clip, whichever comes first.
        if (frames >= v.fading) {
            v.clip = nullptr;
            return;
        }
        v.fading -= frames;
    }
    const double size = static_cast<double>(v.clip->frames());
    double start = v.position;
    int left = frames;
    // Wraps where MixVoice wraps: at the first sample whose successor passes the end.
    while (start + left * v.step >= size) {
        if (!v.loop) {
            End(v);
            return;
        }
        const auto before = static_cast<int>(std::ceil((size - start) / v.step)) - 1;
        int i = std::clamp(before, 0, left - 1);
        while (i > 0 && start + i * v.step >= size) --i;
        while (start + (i + 1) * v.step < size) ++i;
        start = Wrap(start + (i + 1) * v.step, size);
        left -= i + 1;
    }
    v.position = start + left * v.step;
}

void AudioMixer::Advance(int frames) {
    for (Voice& v : voices_)
        if (v.clip) AdvanceVoice(v, frames);
    for (Ramp* r : {&master_, &music_, &effects_, &mute_}) r->Skip(frames);
    stats_.framesMixed += frames;
}

void AudioMixer::Mix(float* stereo, int frames) {
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kChunkFrames);
        MixChunk(stereo + 2 * done, n);
        done += n;
    }
    stats_.framesMixed += frames;
}

void AudioMixer::MixChunk(float* stereo, int frames) {
    float* music = musicBuffer_.data();
    float* effects = effectsBuffer_.data();
    float* lead = leadBuffer_.data();
    for (float* bus : {music, effects, lead}) std::fill(bus, bus + 2 * frames, 0.0f);
    bool leading = false;
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const bool leads = Leads(v);
        leading |= leads && !Fading(v);
        MixVoice(v, v.bus == AudioBus::Music ? music : leads ? lead : effects, frames);
    }
    const float duckTo = leading ? kDuckGain : 1.0f;
    const float duckRate = leading ? kDuckAttackStep : kDuckReleaseStep;
    float peak = stats_.peak;
    for (int i = 0; i < frames; ++i) {
        duck_ += (duckTo - duck_) * duckRate;
        const float musicGain = music_.Next() * duck_, effectsGain = effects_.Next();
        const float gain = master_.Next() * mute_.Next();
        for (int at = 2 * i; at < 2 * i + 2; ++at) {
            stereo[at] = (music[at] * musicGain + (effects[at] * duck_ + lead[at]) * effectsGain) * gain;
            peak = std::max(peak, std::fabs(stereo[at]));
        }
    }
    stats_.peak = peak;
}

void AudioMixer::End(Voice& v) {
    const AudioClip* clip = v.clip;
    const float pitch = PitchOf(v);
    v.clip = nullptr;
    if (observer_) observer_({VoiceEvent::Kind::End, clip, std::max(v.left, v.right), pitch, activeVoices(), stats_.framesMixed});
}

}  // namespace engine
