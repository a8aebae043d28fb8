/*
 * Keeps the sound settings in the save store and pushes them to the audio mixer. The setters write
 * the store, start a background save and call Apply, which reads everything back from the store,
 * so no copy is held here that could drift from it. Keys pressed in OnFrame go through the same
 * static functions as other callers.
 */
#include "game/sound/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/save/SaveSystem.h"

namespace {
const char* KeyOf(SoundSettings::Volume which) {
    switch (which) {
        case SoundSettings::Volume::Music: return SoundSettings::MUSIC_VOLUME_KEY;
        case SoundSettings::Volume::Effects: return SoundSettings::EFFECTS_VOLUME_KEY;
        case SoundSettings::Volume::Sound: break;
    }
    return SoundSettings::VOLUME_KEY;
}
}  // namespace

void SoundSettings::OnStart() { Apply(); }

void SoundSettings::OnFrame() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::M)) SetMuted(!Muted());
    if (Input::GetKeyDown(KeyCode::Minus)) Step(Volume::Sound, -1);
    if (Input::GetKeyDown(KeyCode::Equals)) Step(Volume::Sound, 1);
}

int SoundSettings::Percent(Volume which) {
    const int stored = SaveSystem::GetInt(KeyOf(which));
    // A negative stored value counts as not set and gives the default: 80 for the whole sound, 100
    // for a part.
    if (stored < 0) return which == Volume::Sound ? DEFAULT_VOLUME : DEFAULT_PART_VOLUME;
    return std::min(stored, 100);
}

void SoundSettings::SetPercent(Volume which, int percent) {
    SaveSystem::SetInt(KeyOf(which), std::clamp(percent, 0, 100));
    SaveSystem::SaveInBackground();
    Apply();
}

void SoundSettings::Step(Volume which, int steps) {
    // The flag is only stored here; the SetPercent call that follows saves it and applies it to
    // the mixer.
    if (which == Volume::Sound && steps > 0) SaveSystem::SetBool(MUTED_KEY, false);  // turning it up means wanting to hear it
    // The sum may leave the range, since SetPercent clamps it: a step up from 95 asks for 105 and
    // stores 100.
    SetPercent(which, Percent(which) + steps * VOLUME_STEP);
}

float SoundSettings::DecibelsOf(int percent) {
    if (percent <= 0) return -std::numeric_limits<float>::infinity();
    // The cast comes before the division, so values between steps keep their fraction: 80 gives -6
    // dB and 85 gives -4.5 dB.
    return static_cast<float>(std::min(percent, 100) - 100) / VOLUME_STEP * STEP_DB;
}

// Decibels become an amplitude factor, so 80% is 10^(-6/20), about 0.5. Zero is answered directly
// and needs no power of minus infinity.
float SoundSettings::GainOf(int percent) { return percent <= 0 ? 0.0f : std::pow(10.0f, DecibelsOf(percent) / 20); }

float SoundSettings::Decibels(Volume which) { return DecibelsOf(Percent(which)); }

bool SoundSettings::Muted() { return SaveSystem::GetBool(MUTED_KEY); }

void SoundSettings::SetMuted(bool muted) {
    SaveSystem::SetBool(MUTED_KEY, muted);
    SaveSystem::SaveInBackground();
    Apply();
}

void SoundSettings::Apply() {
    auto* audio = engine::AudioSystem::current();
    // Without an audio system the settings stay in the store, to be read by a later Apply.
    if (!audio) return;
    engine::AudioMixer& mixer = audio->mixer();
    mixer.SetMasterVolume(GainOf(Percent(Volume::Sound)));
    mixer.SetBusVolume(engine::AudioBus::Music, GainOf(Percent(Volume::Music)));
    mixer.SetBusVolume(engine::AudioBus::Effects, GainOf(Percent(Volume::Effects)));
    mixer.SetMuted(Muted());
}
