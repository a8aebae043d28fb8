/*
 * Carries a level's result from a run's JSON report to a line of CSV and back. FromReport makes a
 * row, Line turns it into text and Parse reads that text again, so the two must agree with Header
 * on the order of the columns. Write and Read do this for whole files, and Read accepts a file
 * only if its first line equals Header exactly. A value the report lacks stays an empty cell all
 * the way through and does not become 0.
 */
#include "app/simulator/ResultsTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/RegularFile.h"

namespace app {

namespace {

// Also the index of the first damage cell, as cells count from 0: the fixed columns are 0 to 14,
// the damages 15 to 20 and the cards 21.
constexpr size_t COLUMNS_BEFORE_DAMAGE = 15;  ///< seed .. lastHitEnemy

std::optional<double> Number(const nlohmann::json& j, const char* key) {
    if (j.contains(key) && j[key].is_number()) return j[key].get<double>();
    return std::nullopt;
}

std::string Cell(const std::optional<double>& v) {
    if (!v) return {};
    std::ostringstream out;
    out << *v;
    return out.str();
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline gives no last cell when the line ends in a comma, as it does for a row without
    // cards. "1,," yields "1" and "" in the loop, and the third cell comes from here.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// The number must use up the whole text: "12" passes, while "12x", " 12" and an empty cell are
// refused.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// An empty cell is valid and leaves `out` as it was, which is unset for the fresh row in Parse.
bool ParseOptional(const std::string& text, std::optional<double>& out) {
    if (text.empty()) return true;
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    out = v;
    return true;
}

/// A text cell: the CSV holds no commas or line breaks inside one.
std::string Plain(std::string text) {
    for (char& c : text)
        if (c == ',' || c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

LevelRow LevelRow::FromReport(uint32_t seed, const std::string& policy, const std::string& cardRule,
                              const nlohmann::json& level) {
    LevelRow row;
    row.seed = seed;
    row.policy = policy;
    row.cardRule = cardRule;
    row.level = level.value("level", 0);
    row.templateIndex = level.value("template", 0);
    // Anything but "Win", a missing result included, counts as a fail.
    row.won = level.value("result", "") == "Win";
    row.seconds = level.value("seconds", 0.0);
    row.hp = Number(level, "hp");
    row.kills = Number(level, "kills");
    row.playerLevel = Number(level, "playerLevel");
    row.powerLevel = Number(level, "powerLevel");
    row.difficulty = Number(level, "difficulty");
    row.wave = Number(level, "wave");
    if (level.contains("lastHit") && level["lastHit"].is_object()) {
        row.lastHitBy = Plain(level["lastHit"].value("by", ""));
        row.lastHitEnemy = Plain(level["lastHit"].value("enemy", ""));
    }
    if (level.contains("damage") && level["damage"].is_object())
        for (int g = 0; g < GUNS; ++g) row.damage[g] = Number(level["damage"], GUN_NAMES[g]);
    if (level.contains("cards") && level["cards"].is_array())
        for (const auto& card : level["cards"])
            if (card.is_string()) row.cards += (row.cards.empty() ? "" : ";") + card.get<std::string>();
    return row;
}

std::string ResultsTable::Header() {
    std::string header =
        "seed,policy,cardRule,level,template,result,seconds,hp,kills,playerLevel,powerLevel,difficulty,wave,"
        "lastHitBy,lastHitEnemy";
    for (const char* gun : LevelRow::GUN_NAMES) header += std::string(",damage") + gun;
    return header + ",cards";
}

std::string ResultsTable::Line(const LevelRow& row) {
    std::ostringstream out;
    out << row.seed << ',' << Plain(row.policy) << ',' << Plain(row.cardRule) << ',' << row.level << ','
        << row.templateIndex << ',' << (row.won ? "Win" : "Fail") << ',' << row.seconds << ',' << Cell(row.hp) << ','
        << Cell(row.kills) << ',' << Cell(row.playerLevel) << ',' << Cell(row.powerLevel) << ','
        << Cell(row.difficulty) << ',' << Cell(row.wave) << ',' << row.lastHitBy << ',' << row.lastHitEnemy;
    for (const auto& damage : row.damage) out << ',' << Cell(damage);
    out << ',' << row.cards;
    return out.str();
}

std::optional<LevelRow> ResultsTable::Parse(const std::string& line) {
    const std::vector<std::string> c = Split(line);
    // 15 fixed cells, 6 damages and the cards make 22; a stray comma inside a text would change
    // the count, which is why Plain turns commas into spaces.
    if (c.size() != COLUMNS_BEFORE_DAMAGE + LevelRow::GUNS + 1) return std::nullopt;
    LevelRow row;
    if (!ParseNumber(c[0], row.seed) || !ParseNumber(c[3], row.level) || !ParseNumber(c[4], row.templateIndex) ||
        (c[5] != "Win" && c[5] != "Fail") || !ParseNumber(c[6], row.seconds))
        return std::nullopt;
    row.policy = c[1];
    row.cardRule = c[2];
    row.won = c[5] == "Win";
    // In the order of cells 7 to 12 in Header; the loop below pairs them by index.
    std::optional<double>* optional[] = {&row.hp, &row.kills, &row.playerLevel, &row.powerLevel, &row.difficulty,
                                         &row.wave};
    for (size_t i = 0; i < 6; ++i)
        if (!ParseOptional(c[7 + i], *optional[i])) return std::nullopt;
    row.lastHitBy = c[13];
    row.lastHitEnemy = c[14];
    for (int g = 0; g < LevelRow::GUNS; ++g)
        if (!ParseOptional(c[COLUMNS_BEFORE_DAMAGE + static_cast<size_t>(g)], row.damage[static_cast<size_t>(g)]))
            return std::nullopt;
    row.cards = c.back();
    return row;
}

// Appends to `rows` without clearing it, so Merge can gather several shards in one vector. After a
// failure the rows read up to then are still in it.
bool ResultsTable::Read(const std::filesystem::path& file, std::vector<LevelRow>& rows, std::string& error) {
    // A shard is a file the simulator wrote: a FIFO or a device is refused, not waited on.
    std::string text, why;
    if (engine::RegularFile::Read(file, MAX_FILE_BYTES, text, why) != engine::RegularFile::Outcome::Read) {
        error = file.string() + ": cannot be read: " + why;
        return false;
    }
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != Header()) {
        error = file.string() + ": not a simulation's results (the header differs)";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        auto row = Parse(line);
        // A run cut off mid-line leaves a short last line: the rows before it stand.
        if (!row) {
            // peek gives EOF on the last line, whether or not it ended in a line break. A bad line
            // with more text after it is an error.
            if (in.peek() == EOF) break;
            error = file.string() + ":" + std::to_string(number) + ": not a row of results";
            return false;
        }
        rows.push_back(*row);
    }
    return true;
}

bool ResultsTable::Write(const std::filesystem::path& file, std::vector<LevelRow> rows, std::string& error) {
    // Each run's rows stay in the order they were played (a failed level comes again).
    std::stable_sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) { return a.seed < b.seed; });
    // Placed beside the target so that the rename stays within one file system. Until then the old
    // file is untouched.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary);
        out << Header() << '\n';
        for (const LevelRow& row : rows) out << Line(row) << '\n';
        // A failed write leaves the stream in a failed state, so this one test after the flush
        // covers the lines above as well. The block then closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) error = "cannot replace " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace app
