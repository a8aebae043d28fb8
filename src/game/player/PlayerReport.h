#pragma once

#include <nlohmann/json_fwd.hpp>

/// What the player adds to the runner's end-of-run report.
class PlayerReport {
public:
    /// Adds "player": {"x", "z", "hp", "level", "points", "power", "alive"} when a
    /// player exists.
    static void AddFields(nlohmann::json& report);
};
