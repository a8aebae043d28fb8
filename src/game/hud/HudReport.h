#pragma once

#include <nlohmann/json.hpp>

/// What the overlay adds to the runner's end-of-run report.
class HudReport {
public:
    /// Adds "paused" (the game is in its Pause state), "settings" (the
    /// player's sound and screen choices as kept in the save) and "buttons"
    /// (every button a tap would press now: its object's name and its
    /// rectangle in screen pixels, origin bottom-left, as input files give
    /// positions).
    static void AddFields(nlohmann::json& report);
};
