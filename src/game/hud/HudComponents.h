#pragma once

/// Makes the overlay's own pieces nameable in data files: "PauseMenu",
/// "ResultFigures", "WaveProgressBar", "SteerHint", "SaveWarning".
void RegisterHudComponents();
