#pragma once

/// Makes the weapons' components nameable in data files: "GunManager",
/// "StandardGun", "StandardProjectile".
void RegisterWeaponsComponents();
