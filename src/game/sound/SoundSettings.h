#pragma once

#include "engine/core/Component.h"

/// The player's sound settings: the whole sound's volume and mute, and the
/// music and the effects each at a volume of their own under it. A volume is
/// kept as a percentage in the save store, in steps of VOLUME_STEP that are
/// STEP_DB each to the ear (0% is silence), so one step up or down sounds the
/// same at any volume; a change reaches the mixer at once and is heard
/// gliding there, without a click. With a keyboard, M turns the sound off and
/// on again and - and = (the key with +) turn it down and up a step. The
/// settings hold from one run to the next; the on-screen settings call the
/// same functions.
class SoundSettings final : public engine::Component {
public:
    static constexpr const char* VOLUME_KEY = "sound_volume";  ///< percent, 0..100
    static constexpr const char* MUTED_KEY = "sound_muted";
    static constexpr const char* MUSIC_VOLUME_KEY = "music_volume";      ///< percent, 0..100
    static constexpr const char* EFFECTS_VOLUME_KEY = "effects_volume";  ///< percent, 0..100
    static constexpr int DEFAULT_VOLUME = 80;
    static constexpr int DEFAULT_PART_VOLUME = 100;  ///< the music's and the effects' own
    static constexpr int VOLUME_STEP = 10;           ///< percent
    static constexpr float STEP_DB = 3;              ///< what one step is to the ear

    /// Which volume: the whole sound's, or one part of it under that.
    enum class Volume { Sound, Music, Effects };

    /// 0..100, a multiple of VOLUME_STEP unless the save holds another.
    static int Percent(Volume which);
    /// Clamps to 0..100, stores, saves and applies it.
    static void SetPercent(Volume which, int percent);
    /// Up (positive) or down by that many steps; turning the whole sound up
    /// also turns it back on.
    static void Step(Volume which, int steps);
    /// The gain a volume is heard at, in dB (0 at 100%, -STEP_DB a step
    /// lower); -infinity at 0%.
    static float Decibels(Volume which);
    static bool Muted();
    static void SetMuted(bool muted);

    /// The gain of a percentage on the steps' scale: 1 at 100, 0 at 0.
    static float GainOf(int percent);

    void OnStart() override;
    void OnFrame() override;

private:
    static float DecibelsOf(int percent);
    /// Gives the mixer the stored settings.
    static void Apply();
};
