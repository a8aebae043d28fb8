/*
 * Compares the simulations of a sweep, one Point per value tried. Point::Of boils the rows of one
 * simulation down to three win rates: all plays, first tries and hard levels. Draw plots them over
 * the values and Table prints the same numbers as text, both in the order the points are given.
 */
#include "app/simulator/SweepChart.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/simulator/BalanceSummary.h"
#include "app/simulator/Chart.h"

namespace app {

namespace {

constexpr Chart::Color BLUE{0.16, 0.38, 0.71}, GREEN{0.20, 0.60, 0.30}, RED{0.80, 0.20, 0.20};

/// Where each value sits on the x axis: the value itself when all are numbers, else its place.
std::vector<double> Positions(const std::vector<SweepChart::Point>& points) {
    // The loop stops at the first value that is not wholly a number, which leaves `x` shorter than
    // `points`. So 0.5, 1, 4 sit at those places, while low, 1, 4 sit at 1, 2, 3.
    std::vector<double> x;
    for (const auto& p : points) {
        double v = 0;
        auto [end, ec] = std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
        if (ec != std::errc() || end != p.value.data() + p.value.size()) break;
        x.push_back(v);
    }
    if (x.size() == points.size()) return x;
    x.clear();
    for (size_t i = 0; i < points.size(); ++i) x.push_back(static_cast<double>(i + 1));
    return x;
}

}  // namespace

SweepChart::Point SweepChart::Point::Of(const std::string& value, const std::vector<LevelRow>& rows) {
    Point p;
    p.value = value;
    for (const LevelRow& row : rows) {
        p.all.Add(row.won);
        // The small allowance keeps a difficulty that rounding left just under HARD among the hard
        // ones. A row without a difficulty is taken as 0.
        if (row.difficulty.value_or(0) >= BalanceSummary::HARD - 1e-4) p.hard.Add(row.won);
    }
    // Adds up counts, not rates, so a template weighs as much as it was played: 1 of 2 and 9 of 10
    // make 10 of 12, or 83%, where the mean of the two rates would be 70%.
    for (const TemplateStatistics& t : TemplateStatistics::ByTemplate(rows)) {
        p.firstTry.n += t.firstTry.n;
        p.firstTry.hits += t.firstTry.hits;
    }
    return p;
}

bool SweepChart::Draw(const std::filesystem::path& file, const std::string& setting, const std::vector<Point>& points,
                      std::string& error) {
    const std::vector<double> x = Positions(points);
    const auto [lowest, highest] = std::minmax_element(x.begin(), x.end());
    // Leaves 8% of the span free on each side: values from 0 to 10 get an axis from -0.8 to 10.8.
    // A single value has no span and gets 0.5. With no points the iterators must not be read,
    // hence the tests for empty below.
    const double margin = x.size() > 1 ? (*highest - *lowest) * 0.08 : 0.5;
    auto chart = Chart::Create("Win rate by value", setting, "levels won (95% band)", x.empty() ? 0 : *lowest - margin,
                               x.empty() ? 1 : *highest + margin, 0, 1.12, error);
    if (!chart) return false;
    // Picks one rate of each point and one figure of that rate, both through member pointers, so
    // the seven series differ only in their arguments.
    auto column = [&](Rate Point::*rate, double (Rate::*value)() const) {
        std::vector<double> out;
        for (const Point& p : points) out.push_back(((p.*rate).*value)());
        return out;
    };
    chart->Band(x, column(&Point::all, &Rate::low), column(&Point::all, &Rate::high), BLUE);
    chart->Line(x, column(&Point::all, &Rate::value), BLUE);
    chart->Legend("all plays", BLUE);
    chart->Line(x, column(&Point::firstTry, &Rate::value), GREEN);
    chart->Legend("first tries", GREEN);
    chart->Line(x, column(&Point::hard, &Rate::value), RED);
    chart->Legend("at difficulty >= 1.2", RED);
    return chart->Write(file, error);
}

std::string SweepChart::Table(const std::string& setting, const std::vector<Point>& points) {
    std::string text = setting + "\nvalue       plays  win rate (95% band)   first try   at difficulty >= 1.2\n";
    char line[160];
    for (const Point& p : points) {
        // Rates are fractions, so they are multiplied by 100 here. The last number tells how many
        // plays the hard rate rests on.
        std::snprintf(line, sizeof line, "%-10s  %5d  %5.1f%% (%5.1f-%5.1f)   %8.1f%%   %6.1f%% of %d\n", p.value.c_str(),
                      p.all.n, 100 * p.all.value(), 100 * p.all.low(), 100 * p.all.high(), 100 * p.firstTry.value(),
                      100 * p.hard.value(), p.hard.n);
        text += line;
    }
    return text;
}

}  // namespace app
