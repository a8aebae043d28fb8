#pragma once

/// Makes the progression components nameable in data files: "PowerUps", "PowerUpChoice".
void RegisterProgressionComponents();
