#pragma once

#include <nlohmann/json_fwd.hpp>

/// What the enemies add to the runner's end-of-run report.
class EnemyReport {
public:
    /// Adds "enemies" (alive now) and "kills" (deaths this level) when a
    /// container exists, "waves": {"spawned", "total"} when a spawner does,
    /// and always "difficulty", the multiplier in force.
    static void AddFields(nlohmann::json& report);
};
