#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/simulator/LevelStatistics.h"

namespace app {

/// What the simulated runs did with one level template.
struct TemplateStatistics {
    int templateIndex = 0;
    Rate all;       ///< every play
    Rate firstTry;  ///< the first play of a level number in a run
    Rate hard;      ///< plays begun at a difficulty of 1.2 or more
    double triesPerWin() const { return all.hits ? static_cast<double>(all.n) / all.hits : 0; }

    /// One entry per template played, in order.
    static std::vector<TemplateStatistics> ByTemplate(const std::vector<LevelRow>& rows);
};

/// The designer's view of a simulation beyond the per-level table: the
/// templates, what cost the failed levels their last hit point and in which
/// wave, and how close the wins were.
struct BalanceSummary {
    static constexpr double HARD = 1.2;  ///< "at the top": a difficulty of 1.2 or more

    std::vector<TemplateStatistics> templates;
    std::map<std::string, int> lastHits;  ///< fails by "contact ToughEnemy", "bullet ShooterEnemy" ...
    std::map<int, int> failWaves;         ///< fails by the wave they came in
    Rate hardWins;                        ///< plays at the top won
    Rate fullHpHardWins;                  ///< of the wins at the top, those with every hit point left
    double shortestWin = 0, longestWin = 0, earliestFail = 0;

    static BalanceSummary Of(const std::vector<LevelRow>& rows);
    /// The tables printed after the per-level one.
    std::string Text() const;
};

}  // namespace app
