#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One level played by a simulated run. Values the game did not report are empty.
struct LevelRow {
    static constexpr int GUNS = 6;
    /// The gun types in their order (Standard 0 .. Shotgun 5).
    static constexpr const char* GUN_NAMES[GUNS] = {"Standard", "Freezer", "Lightning", "Boomerang", "BigBang", "Shotgun"};

    uint32_t seed = 0;
    std::string policy;    ///< the autopilot's policy ("good", ...)
    std::string cardRule;  ///< how it took its cards ("widen", ...)
    int level = 0;
    int templateIndex = 0;
    bool won = false;
    double seconds = 0;
    std::optional<double> hp, kills, playerLevel, powerLevel, difficulty;
    std::optional<double> wave;  ///< the waves sent when the level ended: a fail's came in the last of them
    std::string lastHitBy;       ///< a fail's last hit point: "contact" or "bullet"
    std::string lastHitEnemy;    ///< and the enemy's template that cost it
    std::array<std::optional<double>, GUNS> damage;
    std::string cards;  ///< the item names taken, in order, joined by ';'

    /// A row of the runner's report ("levels" entry) of the run with this
    /// seed, played by that policy and card rule.
    static LevelRow FromReport(uint32_t seed, const std::string& policy, const std::string& cardRule,
                               const nlohmann::json& level);
};

/// The rows of a simulation as results.csv holds them: a header line, then
/// one line per level played, comma-separated, in the column order of
/// `Header()`.
class ResultsTable {
public:
    /// A results file is at most a few rows per level played; larger is none.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024 * 1024;

    static std::string Header();
    static std::string Line(const LevelRow& row);
    /// The row of a line; nothing when the line does not hold one.
    static std::optional<LevelRow> Parse(const std::string& line);

    /// Reads a results.csv; false with `error` set to one line when it cannot.
    static bool Read(const std::filesystem::path& file, std::vector<LevelRow>& rows, std::string& error);
    /// Writes the rows by seed, each run's in the order played, replacing the
    /// file only once all is written.
    static bool Write(const std::filesystem::path& file, std::vector<LevelRow> rows, std::string& error);
};

}  // namespace app
