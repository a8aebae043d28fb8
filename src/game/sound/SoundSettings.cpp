#include "game/sound/SoundSettings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/save/SaveSystem.h"

void SoundSettings::OnStart() { Apply(); }

void SoundSettings::OnFrame() {
    using engine::Input;
    using engine::KeyCode;
    const bool mute = Input::GetKeyDown(KeyCode::M), down = Input::GetKeyDown(KeyCode::Minus),
               up = Input::GetKeyDown(KeyCode::Equals);
    if (!mute && !down && !up) return;
    int volume = StoredVolume();
    bool muted = SaveSystem::GetBool(MUTED_KEY);
    if (mute) {
        muted = !muted;
    } else if (down) {
        volume = std::max(volume - VOLUME_STEP, 0);
    } else {
        volume = std::min(volume + VOLUME_STEP, 100);
        muted = false;  // turning it up means wanting to hear it
    }
    Store(volume, muted);
    Apply();
}

int SoundSettings::StoredVolume() {
    int stored = SaveSystem::GetInt(VOLUME_KEY);
    return stored < 0 ? DEFAULT_VOLUME : std::min(stored, 100);
}

void SoundSettings::Store(int volume, bool muted) {
    SaveSystem::SetInt(VOLUME_KEY, volume);
    SaveSystem::SetBool(MUTED_KEY, muted);
    SaveSystem::SaveToDisk();
}

void SoundSettings::Apply() {
    auto* audio = engine::AudioSystem::current();
    if (!audio) return;
    audio->mixer().SetMasterVolume(static_cast<float>(StoredVolume()) / 100);
    audio->mixer().SetMuted(SaveSystem::GetBool(MUTED_KEY));
}
