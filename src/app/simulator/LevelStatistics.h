#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/simulator/ResultsTable.h"

namespace app {

/// A share of plays with its 95% Wilson band (honest at 0 and n, and for few plays).
struct Rate {
    int n = 0, hits = 0;
    double value() const { return n ? static_cast<double>(hits) / n : 0; }
    double low() const;
    double high() const;
    void Add(bool hit) {
        ++n;
        hits += hit;
    }
};

/// Mean, 10th and 90th percentile of some seconds; zeros for none.
struct Spread {
    double mean = 0, low = 0, high = 0;
    static Spread Of(const std::vector<double>& values);
};

/// What the simulated runs did at one level number.
struct LevelStatistics {
    int level = 0;
    int plays = 0;  ///< results at this level number (a retried level counts each time)
    int wins = 0;
    double winLow = 0, winHigh = 0;  ///< 95% Wilson interval of the win rate
    double meanSeconds = 0, lowSeconds = 0, highSeconds = 0;  ///< mean, 10th and 90th percentile
    Spread winSeconds, failSeconds;  ///< the same of the won plays and of the failed ones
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
