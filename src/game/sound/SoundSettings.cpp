#include "game/sound/SoundSettings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/save/SaveSystem.h"

void SoundSettings::OnStart() { Apply(); }

void SoundSettings::OnFrame() {
    using engine::Input;
    using engine::KeyCode;
    int volume = StoredVolume();
    bool muted = SaveSystem::GetBool(MUTED_KEY);
    if (Input::GetKeyDown(KeyCode::M)) {
        muted = !muted;
    } else if (Input::GetKeyDown(KeyCode::Minus)) {
        volume = std::max(volume - VOLUME_STEP, 0);
    } else if (Input::GetKeyDown(KeyCode::Equals)) {
        volume = std::min(volume + VOLUME_STEP, 100);
        muted = false;  // turning it up means wanting to hear it
    } else {
        return;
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
