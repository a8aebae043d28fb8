/*
 * Turns the statistics of a series of levels into four charts: win rate, duration, difficulty and
 * damage share by gun. They share one level axis and are written in turn under the names in FILES.
 * The first chart that cannot be created or written ends the drawing with the reason in error, and
 * those written before it stay on disk.
 */
#include "app/simulator/BalanceCharts.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "app/simulator/Chart.h"

namespace app {

namespace {

constexpr Chart::Color BLUE{0.16, 0.38, 0.71}, ORANGE{0.90, 0.49, 0.13}, RED{0.80, 0.20, 0.20};
// Indexed by gun like LevelRow::GUN_NAMES and the damage array, so a new gun needs its colour at
// the same position.
constexpr Chart::Color GUN_COLORS[LevelRow::GUNS] = {
    {0.16, 0.38, 0.71}, {0.35, 0.75, 0.90}, {0.95, 0.80, 0.15}, {0.30, 0.65, 0.30}, {0.85, 0.25, 0.20}, {0.55, 0.35, 0.65}};

// Picks one number per level, in the order of the levels, so the result lines up with the x values
// entry by entry.
template <class F>
std::vector<double> Column(const std::vector<LevelStatistics>& levels, F value) {
    std::vector<double> out;
    for (const LevelStatistics& s : levels) out.push_back(value(s));
    return out;
}

}  // namespace

bool BalanceCharts::Draw(const std::filesystem::path& dir, const std::vector<LevelStatistics>& levels,
                         std::string& error) {
    // Takes the last entry for the highest level, so the list must be in ascending order.
    const double last = levels.empty() ? 1 : levels.back().level;
    // Half a level of margin at both ends: for levels 1 to 20 the axis runs from 0.5 to 20.5.
    const double xMin = 0.5, xMax = last + 0.5;
    const auto x = Column(levels, [](const LevelStatistics& s) { return s.level; });

    auto wins = Chart::Create("Win rate by level", "level", "levels won (95% band)", xMin, xMax, 0, 1, error);
    if (!wins) return false;
    wins->Band(x, Column(levels, [](const auto& s) { return s.winLow; }),
               Column(levels, [](const auto& s) { return s.winHigh; }), BLUE);
    wins->Guide(0.9, "90%");
    wins->Guide(0.5, "50%");
    wins->Line(x, Column(levels, [](const auto& s) { return s.winRate(); }), BLUE);
    if (!wins->Write(dir / FILES[0], error)) return false;

    // At least 100, which keeps the 90 s guide in view. The factor leaves headroom: a high of 200
    // seconds makes the axis end at 230.
    double longest = 100;
    for (const auto& s : levels) longest = std::max({longest, s.winSeconds.high * 1.15, s.failSeconds.high * 1.15});
    // Wins and fails apart: a mean over both hides how soon the fails come.
    auto duration =
        Chart::Create("Level duration", "level", "game seconds (mean, 10%-90%)", xMin, xMax, 0, longest, error);
    if (!duration) return false;
    for (const auto& [spread, color, name] :
         {std::tuple{&LevelStatistics::winSeconds, BLUE, "won"}, std::tuple{&LevelStatistics::failSeconds, RED, "failed"}}) {
        std::vector<double> at, low, high, mean;
        for (const LevelStatistics& s : levels) {
            const Spread& d = s.*spread;
            // Such a level is left out of the lists instead of being drawn at 0, so this chart
            // collects its own x values and the line joins the neighbours.
            if (d.mean <= 0) continue;
            at.push_back(s.level);
            low.push_back(d.low);
            high.push_back(d.high);
            mean.push_back(d.mean);
        }
        duration->Band(at, low, high, color);
        duration->Line(at, mean, color);
        duration->Legend(name, color);
    }
    duration->Guide(40, "40 s");
    duration->Guide(90, "90 s");
    duration->Guide(20, "20 s");
    if (!duration->Write(dir / FILES[1], error)) return false;

    auto difficulty = Chart::Create("Difficulty over the run", "level", "difficulty multiplier at the start", xMin,
                                    xMax, 0.4, 1.6, error);
    if (!difficulty) return false;
    difficulty->Guide(1.4, "most");
    difficulty->Guide(0.6, "least");
    difficulty->Line(x, Column(levels, [](const auto& s) { return s.meanDifficulty; }), BLUE);
    if (!difficulty->Write(dir / FILES[2], error)) return false;

    // Room above the bars for the legend. A gun that dealt nothing anywhere
    // (the freezer: no card offers it) is left out.
    std::array<bool, LevelRow::GUNS> dealt{};
    for (const LevelStatistics& s : levels)
        for (int g = 0; g < LevelRow::GUNS; ++g) dealt[g] = dealt[g] || s.damage[g] > 0;
    auto damage =
        Chart::Create("Damage share by gun", "level", "share of the damage dealt", xMin, xMax, 0, 1.12, error);
    if (!damage) return false;
    for (const LevelStatistics& s : levels) {
        double total = 0;
        for (double d : s.damage) total += d;
        // Nothing to share out, and dividing by the total below would fail.
        if (total <= 0) continue;
        double bottom = 0;
        for (int g = 0; g < LevelRow::GUNS; ++g) {
            // Stacks the shares from the bottom: damage of 30, 10 and 60 gives bars from 0 to 0.3,
            // 0.3 to 0.4 and 0.4 to 1.
            const double top = bottom + s.damage[g] / total;
            damage->Bar(s.level, bottom, top, GUN_COLORS[g]);
            bottom = top;
        }
    }
    for (int g = 0; g < LevelRow::GUNS; ++g)
        if (dealt[g]) damage->Legend(LevelRow::GUN_NAMES[g], GUN_COLORS[g]);
    return damage->Write(dir / FILES[3], error);
}

}  // namespace app
