/*
 * Keeps no state of its own: the getters and setters meet in the Stored and Store pair, which
 * reads and writes the save store. Each set also saves to disk at once, so a choice outlasts a
 * sudden exit.
 */
#include "game/effects/EffectSettings.h"

#include "game/save/SaveSystem.h"

bool EffectSettings::ShakeEnabled() { return Stored(SHAKE_KEY, true); }

void EffectSettings::SetShakeEnabled(bool on) { Store(SHAKE_KEY, on); }

bool EffectSettings::DamageNumbersShown() { return Stored(DAMAGE_NUMBERS_KEY, false); }

void EffectSettings::SetDamageNumbersShown(bool on) { Store(DAMAGE_NUMBERS_KEY, on); }

bool EffectSettings::Stored(const char* key, bool fallback) {
    // A key never stored reads -1; a stored flag reads 1 or 0.
    int stored = SaveSystem::GetInt(key);
    return stored < 0 ? fallback : stored != 0;
}

void EffectSettings::Store(const char* key, bool on) {
    SaveSystem::SetBool(key, on);
    SaveSystem::SaveToDisk();
}
