#pragma once

#include "engine/core/Component.h"

/// The player's sound settings: M turns the sound off and on again, - and =
/// (the key with +) turn it down and up a tenth at a time. They are kept in
/// the save store under keys of their own and given to the mixer at start,
/// so they hold from one run to the next.
class SoundSettings final : public engine::Component {
public:
    static constexpr const char* VOLUME_KEY = "sound_volume";  ///< percent, 0..100
    static constexpr const char* MUTED_KEY = "sound_muted";
    static constexpr int DEFAULT_VOLUME = 80;
    static constexpr int VOLUME_STEP = 10;


    void OnStart() override;
    void OnFrame() override;

private:
    /// Gives the mixer the stored settings.
    static void Apply();
    static int StoredVolume();
    static void Store(int volume, bool muted);
};
