#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/simulator/LevelStatistics.h"

namespace app {

/// The simulation's charts, as PNG files in a folder: win rate by level with
/// its confidence band ("win_rate.png"), level duration ("duration.png"),
/// difficulty over the run ("difficulty.png") and damage share by gun
/// ("damage.png").
class BalanceCharts {
public:
    static constexpr const char* FILES[] = {"win_rate.png", "duration.png", "difficulty.png", "damage.png"};

    /// False with `error` set to one line when a chart cannot be written.
    static bool Draw(const std::filesystem::path& dir, const std::vector<LevelStatistics>& levels, std::string& error);
};

}  // namespace app
