#pragma once

namespace engine {

/// Makes the audio components nameable in data files.
void RegisterAudioComponents();

}  // namespace engine
