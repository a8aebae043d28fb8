#pragma once

#include <nlohmann/json_fwd.hpp>

/// What the power-up choice adds to the runner's end-of-run report.
class ProgressionReport {
public:
    /// Adds "timeScale", "offer" (the item names of the cards that can be
    /// tapped now, or null) and "bonuses": {"fireRate", "damage"} when a
    /// player exists.
    static void AddFields(nlohmann::json& report);
};
