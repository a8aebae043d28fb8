/*
 * Reduces the played levels to the designer's figures and prints them as text. One pass groups the
 * rows by template; a second sorts each play into wins or fails and gathers the shortest and
 * longest times, the causes and the waves. Text only formats what Of stored, and leaves out
 * sections that have no plays behind them. The order of the rows matters, since it decides which
 * play counts as a first try.
 */
#include "app/simulator/BalanceSummary.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace app {

std::vector<TemplateStatistics> TemplateStatistics::ByTemplate(const std::vector<LevelRow>& rows) {
    std::map<int, TemplateStatistics> byTemplate;
    std::set<std::pair<uint32_t, int>> tried;  // (seed, level number) played before
    for (const LevelRow& row : rows) {
        TemplateStatistics& t = byTemplate[row.templateIndex];
        t.templateIndex = row.templateIndex;
        t.all.Add(row.won);
        // insert reports true just once per seed and level, so the earliest row in the input is
        // the first try and later ones are retries, even if a retry used another template.
        if (tried.insert({row.seed, row.level}).second) t.firstTry.Add(row.won);
        // The small tolerance keeps a 1.2 that lost digits on the way: 1.19995 counts as hard,
        // 1.1998 does not. A play with no reported difficulty reads as 0 and is never hard.
        if (row.difficulty.value_or(0) >= BalanceSummary::HARD - 1e-4) t.hard.Add(row.won);
    }
    std::vector<TemplateStatistics> out;
    for (auto& [index, t] : byTemplate) out.push_back(t);
    return out;
}

BalanceSummary BalanceSummary::Of(const std::vector<LevelRow>& rows) {
    BalanceSummary s;
    s.templates = TemplateStatistics::ByTemplate(rows);
    double fullHp = 0;
    // Full health is taken as the highest value left in any play, so it needs its own pass before
    // wins can be measured against it.
    for (const LevelRow& row : rows) fullHp = std::max(fullHp, row.hp.value_or(0));
    bool anyWin = false, anyFail = false;
    for (const LevelRow& row : rows) {
        const bool hard = row.difficulty.value_or(0) >= HARD - 1e-4;
        if (hard) s.hardWins.Add(row.won);
        if (row.won) {
            if (hard) s.fullHpHardWins.Add(row.hp.value_or(0) >= fullHp);
            // The flag is needed because the field starts at 0, which would win every minimum.
            s.shortestWin = anyWin ? std::min(s.shortestWin, row.seconds) : row.seconds;
            s.longestWin = std::max(s.longestWin, row.seconds);
            anyWin = true;
            continue;
        }
        s.earliestFail = anyFail ? std::min(s.earliestFail, row.seconds) : row.seconds;
        anyFail = true;
        const std::string cause = row.lastHitBy.empty() ? "unknown" : row.lastHitBy + " " + row.lastHitEnemy;
        ++s.lastHits[cause];
        // A fail without a wave is left out here but still has a cause, so these counts can sum to
        // less than the fails.
        if (row.wave) ++s.failWaves[static_cast<int>(*row.wave)];
    }
    return s;
}

std::string BalanceSummary::Text() const {
    std::string text = "\ntemplate  plays  win rate (95% band)   first try   tries per win   at difficulty >= 1.2\n";
    char line[200];
    for (const TemplateStatistics& t : templates) {
        std::snprintf(line, sizeof line, "Level%-3d  %5d  %5.1f%% (%5.1f-%5.1f)   %8.1f%%   %13.2f   %6.1f%% of %d\n",
                      t.templateIndex, t.all.n, 100 * t.all.value(), 100 * t.all.low(), 100 * t.all.high(),
                      100 * t.firstTry.value(), t.triesPerWin(), 100 * t.hard.value(), t.hard.n);
        text += line;
    }
    int fails = 0;
    // Each failed play added exactly one cause, so the sum is the number of fails.
    for (const auto& [cause, n] : lastHits) fails += n;
    if (fails > 0) {
        text += "\nthe last hit point of the " + std::to_string(fails) + " fails:";
        std::vector<std::pair<int, std::string>> causes;
        for (const auto& [cause, n] : lastHits) causes.push_back({n, cause});
        // Sorting through reverse iterators puts the most frequent cause first; equal counts fall
        // in reverse name order.
        std::sort(causes.rbegin(), causes.rend());
        for (const auto& [n, cause] : causes) {
            std::snprintf(line, sizeof line, " %s %.0f%%;", cause.c_str(), 100.0 * n / fails);
            text += line;
        }
        // Turns the last separator into the line's end.
        text.back() = '\n';
        text += "the wave they came in:";
        for (const auto& [wave, n] : failWaves) text += " " + std::to_string(wave) + ": " + std::to_string(n) + ",";
        text.back() = '\n';
    }
    if (hardWins.n > 0) {
        std::snprintf(line, sizeof line,
                      "\nat difficulty >= 1.2: %.1f%% of %d plays won, %.1f%% of the wins with every hit point left\n",
                      100 * hardWins.value(), hardWins.n, 100 * fullHpHardWins.value());
        text += line;
    }
    if (longestWin > 0) {
        std::snprintf(line, sizeof line, "wins lasted %.0f-%.0f s\n", shortestWin, longestWin);
        text += line;
    }
    if (fails > 0) {
        std::snprintf(line, sizeof line, "the earliest fail came after %.0f s\n", earliestFail);
        text += line;
    }
    return text;
}

}  // namespace app
