#pragma once

#include <nlohmann/json_fwd.hpp>

/// What the weapons add to the runner's end-of-run report.
class WeaponsReport {
public:
    /// Adds "guns": each gun's object name with its level, and "damage": the
    /// hit points the guns of each type ("Standard", "Shotgun" ...) took off
    /// enemies this level; both when a gun rack exists.
    static void AddFields(nlohmann::json& report);
};
