/*
 * Reads two result tables, groups the plays of each by level and by template, and prints both side
 * by side with a significance test. The level groups are then drawn as two curves on one chart.
 * The tables go out before the chart is created, so a failure in drawing still leaves them on the
 * console. Both inputs must be readable before anything is printed.
 */
#include "app/simulator/Comparison.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "app/simulator/Chart.h"
#include "app/simulator/LevelStatistics.h"
#include "app/simulator/ResultsTable.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr Chart::Color BLUE{0.16, 0.38, 0.71}, ORANGE{0.90, 0.49, 0.13};

/// The plays of one group (a level number, a template) in one simulation.
struct Group {
    // Its play count is also the divisor for the two sums below, so all three must grow together
    // in Add.
    Rate wins;
    double seconds = 0, difficulty = 0;
    void Add(const LevelRow& row) {
        wins.Add(row.won);
        seconds += row.seconds;
        // A play without a reported difficulty adds 0 but still counts in the mean, pulling it
        // down.
        difficulty += row.difficulty.value_or(0);
    }
    double meanSeconds() const { return wins.n ? seconds / wins.n : 0; }
    double meanDifficulty() const { return wins.n ? difficulty / wins.n : 0; }
};

using Groups = std::map<int, Group>;

Groups GroupBy(const std::vector<LevelRow>& rows, const std::function<int(const LevelRow&)>& key) {
    Groups groups;
    for (const LevelRow& row : rows) groups[key(row)].Add(row);
    return groups;
}

/// Whether two win rates differ more than chance explains: the two-sided
/// p-value of the pooled two-proportion z test.
double PValue(const Rate& a, const Rate& b) {
    // With no plays on one side there is nothing to compare, and 1 means no evidence of a
    // difference.
    if (a.n == 0 || b.n == 0) return 1;
    // Assumes one common win rate for both. For 60 of 100 against 45 of 100 it is 0.525, the
    // standard error about 0.0706, z about 2.12 and p about 0.034, which the table marks "yes".
    const double pooled = static_cast<double>(a.hits + b.hits) / (a.n + b.n);
    const double se = std::sqrt(pooled * (1 - pooled) * (1.0 / a.n + 1.0 / b.n));
    // The error is zero when both groups won everything or lost everything; leaving here avoids
    // dividing 0 by 0.
    if (se == 0) return a.value() == b.value() ? 1 : 0;
    const double z = std::abs(a.value() - b.value()) / se;
    return std::erfc(z / std::sqrt(2.0));
}

std::string Table(const char* what, const char* format, const Groups& a, const Groups& b) {
    std::string text = std::string(what) +
                       "      A: win rate (95% band)   B: win rate (95% band)   differ (p)      A s    B s   A diff   B diff\n";
    char line[220];
    // Collects the keys of both sides in ascending order, so a level played in only one simulation
    // still gets its row.
    std::map<int, bool> keys;
    for (const auto& [k, g] : a) keys[k] = true;
    for (const auto& [k, g] : b) keys[k] = true;
    for (const auto& [key, unused] : keys) {
        // A side that lacks the key gets an empty group, printed as 0.0% with a band of 0.0-100.0
        // of 0 plays, and p is 1.
        const Group ga = a.count(key) ? a.at(key) : Group{}, gb = b.count(key) ? b.at(key) : Group{};
        const double p = PValue(ga.wins, gb.wins);
        char name[32];
        std::snprintf(name, sizeof name, format, key);
        std::snprintf(line, sizeof line,
                      "%-10s  %5.1f%% (%5.1f-%5.1f) of %-4d  %5.1f%% (%5.1f-%5.1f) of %-4d  %-3s (%.3f)  %5.0f  %5.0f  %7.2f  %7.2f\n",
                      name, 100 * ga.wins.value(), 100 * ga.wins.low(), 100 * ga.wins.high(), ga.wins.n,
                      100 * gb.wins.value(), 100 * gb.wins.low(), 100 * gb.wins.high(), gb.wins.n, p < 0.05 ? "yes" : "no",
                      p, ga.meanSeconds(), gb.meanSeconds(), ga.meanDifficulty(), gb.meanDifficulty());
        text += line;
    }
    return text;
}

void Plot(Chart& chart, const Groups& levels, Chart::Color color, const std::string& name) {
    std::vector<double> x, low, high, value;
    // The map yields ascending levels, so the curve runs left to right; it joins neighbouring
    // played levels straight across any gap.
    for (const auto& [level, g] : levels) {
        x.push_back(level);
        low.push_back(g.wins.low());
        high.push_back(g.wins.high());
        value.push_back(g.wins.value());
    }
    chart.Band(x, low, high, color);
    chart.Line(x, value, color);
    chart.Legend(name, color);
}

}  // namespace

int Comparison::Run(const CompareOptions& o) {
    std::vector<LevelRow> a, b;
    std::string error;
    // The pairs hold pointers, so the rows read land in `a` and `b` themselves.
    for (auto [dir, rows] : {std::pair{&o.dirA, &a}, std::pair{&o.dirB, &b}}) {
        // Takes either a simulation's folder or the table file itself.
        const fs::path file = fs::is_directory(*dir) ? fs::path(*dir) / "results.csv" : fs::path(*dir);
        if (!ResultsTable::Read(file, *rows, error)) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
    }
    auto level = [](const LevelRow& r) { return r.level; };
    auto templateOf = [](const LevelRow& r) { return r.templateIndex; };
    const Groups levelsA = GroupBy(a, level), levelsB = GroupBy(b, level);
    std::cout << "A: " << o.dirA << " (" << a.size() << " plays)\nB: " << o.dirB << " (" << b.size() << " plays)\n\n"
              << Table("level", "%d", levelsA, levelsB) << "\n"
              << Table("template", "Level%d", GroupBy(a, templateOf), GroupBy(b, templateOf));

    // Starting at 1 keeps the axis valid when both tables are empty. With 12 as the highest level
    // it runs from 0.5 to 12.5, half a step beyond the outer points.
    int last = 1;
    for (const auto* groups : {&levelsA, &levelsB})
        if (!groups->empty()) last = std::max(last, groups->rbegin()->first);
    auto chart = Chart::Create("Win rate by level, A and B", "level", "levels won (95% band)", 0.5, last + 0.5, 0, 1.12,
                               error);
    if (!chart) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    Plot(*chart, levelsA, BLUE, "A: " + fs::path(o.dirA).filename().string());
    Plot(*chart, levelsB, ORANGE, "B: " + fs::path(o.dirB).filename().string());
    // Without an output folder the chart goes beside B's results: into B if it is a folder,
    // otherwise into the folder holding the file.
    const fs::path out = o.outDir.empty() ? (fs::is_directory(o.dirB) ? fs::path(o.dirB) : fs::path(o.dirB).parent_path())
                                          : fs::path(o.outDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!chart->Write(out / "compare.png", error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    std::cout << "\nthe chart: " << (out / "compare.png").string() << "\n";
    return 0;
}

}  // namespace app
