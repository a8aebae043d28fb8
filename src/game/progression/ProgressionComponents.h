#pragma once

/// Makes the progression components nameable in data files: "XP".
void RegisterProgressionComponents();
