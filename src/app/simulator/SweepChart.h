#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/simulator/LevelStatistics.h"
#include "app/simulator/ResultsTable.h"

namespace app {

/// What a sweep found: the win rate by the value a designer tried.
class SweepChart {
public:
    /// One value's simulation.
    struct Point {
        std::string value;
        Rate all, firstTry, hard;  ///< every play; first tries; plays at a difficulty of 1.2 or more
        static Point Of(const std::string& value, const std::vector<LevelRow>& rows);
    };

    /// "sweep.png": the three win rates by value (the values in order when
    /// not all are numbers); false with `error` set when it cannot be written.
    static bool Draw(const std::filesystem::path& file, const std::string& setting, const std::vector<Point>& points,
                     std::string& error);
    static std::string Table(const std::string& setting, const std::vector<Point>& points);
};

}  // namespace app
