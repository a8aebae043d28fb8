#pragma once

/// Makes the weapons' components nameable in data files: "GunManager".
void RegisterWeaponsComponents();
