/*
 * Turns single plays into rates, spreads and per-level figures. ByLevel groups the rows by level
 * number, sums each group, then divides the sums into means and passes the durations to Spread and
 * the win count to Wilson. Rate uses the same interval function, so bands computed per level and
 * per template agree. Values a play did not report count as 0 in the sums.
 */
#include "app/simulator/LevelStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace app {

namespace {

/// The 95% Wilson score interval of `wins` out of `n`: honest at 0 and n, and for few plays.
void Wilson(int wins, int n, double& low, double& high) {
    // No plays tell nothing about the rate, so the band is the whole range; this also avoids
    // dividing by zero.
    if (n == 0) {
        low = 0;
        high = 1;
        return;
    }
    const double z = 1.96, p = static_cast<double>(wins) / n, z2n = z * z / n;
    // The centre is pulled from the observed share towards one half, more strongly for few plays.
    // For 8 wins of 10 it is about 0.717 and the half width 0.227, giving a band of 0.490 to
    // 0.943.
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // A fractional position between sorted values: for 10, 20, 30, 40 and q 0.1 it is 0.3, which
    // interpolates to 13.
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    // Keeps the upper neighbour inside the list when the position is the last element, as with a
    // single value.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

}  // namespace

double Rate::low() const {
    double low = 0, high = 1;
    Wilson(hits, n, low, high);
    return low;
}

double Rate::high() const {
    double low = 0, high = 1;
    Wilson(hits, n, low, high);
    return high;
}

Spread Spread::Of(const std::vector<double>& values) {
    Spread s;
    if (values.empty()) return s;
    for (double v : values) s.mean += v;
    s.mean /= static_cast<double>(values.size());
    s.low = Percentile(values, 0.1);
    s.high = Percentile(values, 0.9);
    return s;
}

std::vector<LevelStatistics> LevelStatistics::ByLevel(const std::vector<LevelRow>& rows) {
    // Points into `rows` rather than copying them, so the rows must not change while this runs.
    std::map<int, std::vector<const LevelRow*>> byLevel;
    for (const LevelRow& row : rows) byLevel[row.level].push_back(&row);
    std::vector<LevelStatistics> levels;
    for (const auto& [number, plays] : byLevel) {
        LevelStatistics s;
        s.level = number;
        s.plays = static_cast<int>(plays.size());
        std::vector<double> seconds, won, failed;
        for (const LevelRow* row : plays) {
            s.wins += row->won;
            seconds.push_back(row->seconds);
            (row->won ? won : failed).push_back(row->seconds);
            s.meanDifficulty += row->difficulty.value_or(0);
            s.meanHp += row->hp.value_or(0);
            s.meanKills += row->kills.value_or(0);
            // Damage stays a sum, unlike the means divided below.
            for (int g = 0; g < LevelRow::GUNS; ++g) s.damage[g] += row->damage[g].value_or(0);
        }
        Wilson(s.wins, s.plays, s.winLow, s.winHigh);
        // Never zero, because a level gets its group only from a row.
        const double n = s.plays;
        s.meanDifficulty /= n;
        s.meanHp /= n;
        s.meanKills /= n;
        const Spread all = Spread::Of(seconds);
        s.meanSeconds = all.mean;
        s.lowSeconds = all.low;
        s.highSeconds = all.high;
        // Stays all zeros at a level nobody won, as the next one does where nobody failed.
        s.winSeconds = Spread::Of(won);
        s.failSeconds = Spread::Of(failed);
        levels.push_back(s);
    }
    return levels;
}

std::string LevelStatistics::Table(const std::vector<LevelStatistics>& levels) {
    std::string table = "level  plays  wins  win rate (95% band)   seconds (10%-90%)   difficulty   hp left   kills\n";
    char line[160];
    for (const LevelStatistics& s : levels) {
        std::snprintf(line, sizeof line, "%5d  %5d  %4d  %5.1f%% (%5.1f-%5.1f)   %5.0f (%4.0f-%4.0f)     %10.2f   %7.2f   %5.0f\n",
                      s.level, s.plays, s.wins, 100 * s.winRate(), 100 * s.winLow, 100 * s.winHigh, s.meanSeconds,
                      s.lowSeconds, s.highSeconds, s.meanDifficulty, s.meanHp, s.meanKills);
        table += line;
    }
    return table;
}

}  // namespace app
