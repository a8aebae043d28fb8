#pragma once

/// The player's choices about what the screen does on its own: whether the
/// camera shakes at a hit or a big explosion (on unless turned off) and
/// whether damage numbers float up from hit enemies (off unless turned on).
/// Both are kept in the save store under keys of their own, so they hold
/// from one run to the next; the pause panel reads and sets them here.
class EffectSettings {
public:
    static constexpr const char* SHAKE_KEY = "shake_enabled";
    static constexpr const char* DAMAGE_NUMBERS_KEY = "damage_numbers";

    static bool ShakeEnabled();
    static void SetShakeEnabled(bool on);
    static bool DamageNumbersShown();
    static void SetDamageNumbersShown(bool on);

private:
    /// The stored choice, or `fallback` for a key never stored.
    static bool Stored(const char* key, bool fallback);
    static void Store(const char* key, bool on);
};
