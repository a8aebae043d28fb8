#pragma once

/// Makes the game's sound components nameable in data files: "GameSounds",
/// "SoundSettings", "ClickSound", "HitSound", "HitSounds".
void RegisterSoundComponents();
