#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Framework {

/// What the game adds to the runner's end-of-run report: the state of the
/// flow, the level and what the banner shows.
class GameReport {
public:
    /// Adds "state", "levelNumber", "levelIndex" and "banner" for the parts
    /// present in the running scene.
    static void AddFields(nlohmann::json& report);
};

}  // namespace Framework
