#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/simulator/ResultsTable.h"

namespace app {

/// What the simulated runs did at one level number.
struct LevelStatistics {
    int level = 0;
    int plays = 0;  ///< results at this level number (a retried level counts each time)
    int wins = 0;
    double winLow = 0, winHigh = 0;  ///< 95% Wilson interval of the win rate
    double meanSeconds = 0, lowSeconds = 0, highSeconds = 0;  ///< mean, 10th and 90th percentile
    double meanDifficulty = 0;  ///< 0 when the game did not report it
    double meanHp = 0;
    double meanKills = 0;
    std::array<double, LevelRow::GUNS> damage{};  ///< summed over the plays

    double winRate() const { return plays ? static_cast<double>(wins) / plays : 0; }

    /// One entry per level number played, in order.
    static std::vector<LevelStatistics> ByLevel(const std::vector<LevelRow>& rows);
    /// The one-screen table printed at the end of a simulation.
    static std::string Table(const std::vector<LevelStatistics>& levels);
};

}  // namespace app
