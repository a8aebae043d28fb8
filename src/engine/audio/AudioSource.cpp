/*
 * Starts, stops and places the voices of one source in the running system's mixer. Play and
 * PlayOneShot both take their settings from SettingsAt, which works out loudness and side once, at
 * the start. voice_ ties the source to the sound Play started: Stop, isPlaying and OnDestroy act
 * on that voice alone. With no audio system running, every call quietly does nothing to the sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
/// How far to one side a sound straight beside the listener leans (0..1).
constexpr float kPanWidth = 0.7f;
}  // namespace

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("pitchSpread", &AudioSource::pitchSpread)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatial", &AudioSource::spatial)
        .Field("music", &AudioSource::music)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::OnCreate() {
    if (playOnAwake) Play();
}

// A loop has no end of its own and its id goes with the source, so it is stopped while voice_
// still names it.
void AudioSource::OnDestroy() {
    if (loop)
        Stop();
    else
        voice_ = {};  // the one-shot plays out: a recycled source must not cut it short
}

void AudioSource::Play() {
    auto* system = AudioSystem::current();
    if (!system || !clip) return;
    VoiceSettings settings = SettingsAt(1);
    // Set here and not in SettingsAt, so a PlayOneShot never takes over the source's loop.
    settings.loop = loop;
    // A start the clip's limit refuses leaves the sound that plays alone.
    if (VoiceId started = system->mixer().Play(*clip.clip, settings, voice_)) voice_ = started;
}

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale, float pitchScale) {
    auto* system = AudioSystem::current();
    if (!system) return;
    VoiceSettings settings = SettingsAt(volumeScale);
    settings.pitch *= pitchScale;
    // The id is dropped, so neither Stop nor isPlaying reaches this sound.
    system->mixer().Play(other, settings);
}

void AudioSource::Stop() {
    if (auto* system = AudioSystem::current()) system->mixer().Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    auto* system = AudioSystem::current();
    return system && system->mixer().IsPlaying(voice_);
}

VoiceSettings AudioSource::SettingsAt(float volumeScale) const {
    VoiceSettings s;
    s.pitch = pitch;
    s.pitchSpread = pitchSpread;
    s.bus = music ? AudioBus::Music : AudioBus::Effects;
    float gain = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    float side = 0;
    AudioListener* listener = spatial ? AudioListener::current() : nullptr;
    if (listener) {
        const Vector3 ears = listener->transform().position();
        const Vector3 offset = transform().position() - ears;
        const float distance = offset.magnitude();
        // Testing the far limit first leaves minDistance < distance < maxDistance below, so no
        // divisor there is zero. With 12 and 150, a distance of 24 gives 0.5 * 126 / 138, about
        // 0.46.
        if (distance >= maxDistance) {
            gain = 0;
        } else if (distance > minDistance) {
            // Inverse distance, faded to nothing at the far limit.
            gain *= minDistance / distance * (maxDistance - distance) / (maxDistance - minDistance);
        }
        // Too close to have a direction, the sound stays centred.
        if (distance > 1e-4f) side = Vector3::Dot(offset / distance, listener->transform().right()) * kPanWidth;
    }
    // Only the far ear is turned down: at side 0.7 the left gets 0.3 of the gain, the right all of
    // it.
    s.left = gain * std::min(1.0f, 1 - side);
    s.right = gain * std::min(1.0f, 1 + side);
    return s;
}

}  // namespace engine
