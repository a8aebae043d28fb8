/*
 * Runs many copies of this program at once, one per seed, and gathers the reports they leave into
 * one table of levels. Simulate checks the data, then goes to SimulateOne, either directly or
 * through Sweep, once for each value. SimulateOne starts the children, reads each report as its
 * child ends and adds the rows to results.csv. Conclude then rewrites that file in order and
 * prints the summary. Merge plays nothing: it reads the rows of shards and ends in the same
 * Conclude. The flag `interrupted` is never reset, so one Ctrl-C ends a whole sweep.
 */
#include "app/simulator/Simulator.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/autopilot/AutopilotPolicy.h"
#include "app/runner/DataCheck.h"
#include "app/runner/Modules.h"
#include "app/runner/Runner.h"
#include "app/simulator/BalanceCharts.h"
#include "app/simulator/BalanceSummary.h"
#include "app/simulator/ChildProcesses.h"
#include "app/simulator/LevelStatistics.h"
#include "app/simulator/Manifest.h"
#include "app/simulator/ProgressBar.h"
#include "app/simulator/ResultsTable.h"
#include "app/simulator/SweepChart.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* RESULTS = "results.csv";
/// A run that has not won its last level after this many results each is stuck:
/// it ends there, and its rows count as they are.
constexpr long MAX_PLAYS_PER_LEVEL = 4;
/// A run that has not finished its levels after this much game time each has stalled.
constexpr long MAX_FRAMES_PER_LEVEL = 60 * 60 * 10;
constexpr long START_UP_FRAMES = 60 * 10;
/// Game time that stands still this long (frame seconds at time scale 0) has hung.
constexpr double STILL_LIMIT = 60;

// The handler only sets this flag, since very little else is allowed inside a signal handler.
// Being volatile, it is read afresh at each test.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

/// Catches Ctrl-C, a scheduler's stop and a closed terminal while the runs go
/// on, without restarting waits.
void CatchInterrupts() {
    // The empty initializer leaves sa_flags at 0. Without SA_RESTART a blocking wait returns early
    // on a signal, and SimulateOne's loop gets to test `interrupted`.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

/// Makes the out folder and checks that a file can be written in it.
bool PrepareOut(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path probe = dir / ".write-test";
    // Creating a file is the real test, as a folder that exists may still refuse writes. The
    // stream is a temporary, closed by the end of this condition and so before the file is
    // removed.
    if (ec || !std::ofstream(probe)) {
        error = "cannot write to " + dir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

/// Writes the rows and the manifest, draws the charts and prints the summary.
bool Conclude(const fs::path& dir, const std::vector<LevelRow>& rows, const Manifest& manifest, bool charts,
              std::string& error) {
    // Rows and manifest are saved before anything is drawn, so a chart that fails still leaves the
    // data on disk.
    if (!ResultsTable::Write(dir / RESULTS, rows, error) || !manifest.Write(dir, error)) return false;
    const auto levels = LevelStatistics::ByLevel(rows);
    if (charts && !BalanceCharts::Draw(dir, levels, error)) return false;
    std::cout << LevelStatistics::Table(levels) << BalanceSummary::Of(rows).Text();
    if (!manifest.failures.empty()) {
        std::cout << "\n" << manifest.failures.size() << " runs failed:\n";
        for (const std::string& failure : manifest.failures) std::cout << "  " << failure << "\n";
    }
    return true;
}

/// Puts the designer's overrides in place and loads every data file, as
/// the runs will, so a broken one stops the simulation before it starts.
bool CheckData(const SimulationOptions& o, std::string& error) {
    engine::Debug::SetQuiet(true);
    engine::Resources::SetRoot(o.resourcesDir.empty() ? DefaultResourcesDir() : fs::path(o.resourcesDir));
    std::vector<engine::DataOverride> overrides;
    for (const std::string& text : o.overrides) {
        engine::DataOverride parsed;
        if (!engine::DataOverride::Parse(text, parsed, error)) {
            error = "--set " + error;
            return false;
        }
        overrides.push_back(parsed);
    }
    // This covers the loads in this process only; the runs are processes of their own and get the
    // same overrides as --set arguments from RunArguments.
    engine::Resources::SetOverrides(overrides);
    RegisterAllComponents();
    // The overridden files first, so a bad override is named as one.
    bool ok = true;
    for (size_t i = 0; ok && i < overrides.size(); ++i)
        if (!DataCheck::Load(overrides[i].file, error)) {
            error = "--set " + overrides[i].Text() + ": " + error;
            ok = false;
        }
    // Skipped once an override has failed, which keeps the message that names it.
    ok = ok && DataCheck::LoadAll(error);
    engine::Debug::SetQuiet(false);
    return ok;
}

/// Why a finished run is a failure a designer must see; empty when it is none.
std::string Failure(const nlohmann::json& report, const std::vector<LevelRow>& rows, double levelLimit) {
    // The reason the run itself gave for stopping comes first. The rows are searched afterwards,
    // for a run that ended for another reason but had a level over the limit. Seconds are cut to
    // whole ones in the text: 754.9 reads as 754.
    const std::string stop = report.value("stop", "");
    const std::string at = " at level " + std::to_string(report.value("levelNumber", 0));
    if (stop == "frames") return "stopped on its frame cap" + at;
    if (stop == "still-limit") return "stood still (time scale 0) for over " + std::to_string(int(STILL_LIMIT)) + " s" + at;
    if (stop == "level-limit") return "a level outlasted " + std::to_string(int(levelLimit)) + " s" + at;
    for (const LevelRow& row : rows)
        if (row.seconds > levelLimit)
            return "level " + std::to_string(row.level) + " lasted " + std::to_string(int(row.seconds)) + " s";
    return {};
}

// The caps grow with the number of levels. For 10 levels a run may play 4 * 10 = 40 and take 600 +
// 36000 * 4 * 10 = 1440600 frames. Data and report go inside the run's own folder, so runs going
// on at the same time do not share them.
std::vector<std::string> RunArguments(const SimulationOptions& o, uint32_t seed, const fs::path& run) {
    std::vector<std::string> args = {"--headless",
                                     "--autopilot", o.policy,
                                     "--seed", std::to_string(seed),
                                     "--to-level", std::to_string(o.levels),
                                     "--levels", std::to_string(MAX_PLAYS_PER_LEVEL * o.levels),
                                     "--frames", std::to_string(START_UP_FRAMES + MAX_FRAMES_PER_LEVEL *
                                                                                     MAX_PLAYS_PER_LEVEL * o.levels),
                                     "--level-limit", std::to_string(o.levelLimit),
                                     "--still-limit", std::to_string(STILL_LIMIT),
                                     "--data-dir", (run / "data").string(),
                                     "--report", (run / "report.json").string()};
    if (!o.resourcesDir.empty()) args.insert(args.end(), {"--resources", o.resourcesDir});
    // Left out when no rule was given; SimulateOne then records the policy's own rule in the rows
    // and the manifest.
    if (!o.cards.empty()) args.insert(args.end(), {"--cards", o.cards});
    for (const std::string& value : o.overrides) args.insert(args.end(), {"--set", value});
    return args;
}

/// The levels a finished run played, from its report, and why it is a
/// failure (empty when it is none).
std::string ReadRun(const fs::path& run, uint32_t seed, const SimulationOptions& o, const std::string& cardRule,
                    std::vector<LevelRow>& rows) {
    std::ifstream in(run / "report.json");
    // With exceptions turned off, a missing, empty or half-written report comes back as a
    // discarded value and is reported as a failure of this one run.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.contains("levels") || !report["levels"].is_array())
        return "left no report (see " + (run / "console.txt").string() + ")";
    std::vector<LevelRow> played;
    for (const auto& level : report["levels"]) played.push_back(LevelRow::FromReport(seed, o.policy, cardRule, level));
    // Added before the run is judged, so the levels of a failed run still count in the results.
    rows.insert(rows.end(), played.begin(), played.end());
    return Failure(report, played, o.levelLimit);
}

/// The seeds of this shard.
std::vector<uint32_t> SeedsOf(const SimulationOptions& o) {
    std::vector<uint32_t> seeds;
    // Deals the seeds out in turn, with shards numbered from 1. For 10 seeds and 3 shards, shard 1
    // gets 1, 4, 7, 10, shard 2 gets 2, 5, 8 and shard 3 gets 3, 6, 9, so none is played twice.
    for (int s = 1; s <= o.seeds; ++s)
        if ((s - 1) % o.shardCount == o.shard - 1) seeds.push_back(static_cast<uint32_t>(s));
    return seeds;
}

}  // namespace

int Simulator::Simulate(const SimulationOptions& o) {
    std::string error;
    // A sweep is checked here with its fixed overrides alone; Sweep checks again with each value
    // added.
    if (!CheckData(o, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    return o.sweep.empty() ? SimulateOne(o, nullptr) : Sweep(o);
}

// Needs CheckData to have passed for the same options, as it loads no data itself. Its main loop
// fills the free places with new runs, then waits for one to end and takes in its report. With 5
// seeds and 2 jobs, seeds 1 and 2 start together and seed 3 starts when either ends.
int Simulator::SimulateOne(const SimulationOptions& o, std::vector<LevelRow>* played) {
    const fs::path out(o.outDir);
    std::string error;
    if (!PrepareOut(out, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    const std::vector<uint32_t> seeds = SeedsOf(o);
    const std::string cardRule = o.cards.empty() ? AutopilotPolicy::OwnCards(o.policy) : o.cards;
    Manifest manifest = Manifest::Of(o, cardRule, seeds);

    // Rows go to the file as runs finish, so an interruption keeps them.
    std::ofstream partial(out / RESULTS);
    partial << ResultsTable::Header() << '\n' << std::flush;
    CatchInterrupts();
    // On Linux this link leads to the running executable, so the children are the same program
    // however it was called.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const auto start = std::chrono::steady_clock::now();
    ChildProcesses children;
    std::map<pid_t, uint32_t> seedOf;
    std::vector<LevelRow> rows;
    size_t next = 0;
    int done = 0;
    ProgressBar progress(static_cast<int>(seeds.size()), stderr);
    progress.Update(0);
    // Goes on after the last seed has started, until the children still running have ended.
    while (!interrupted && (next < seeds.size() || children.running() > 0)) {
        while (!interrupted && next < seeds.size() && children.running() < static_cast<size_t>(o.jobs)) {
            const uint32_t seed = seeds[next++];
            const fs::path run = out / "runs" / std::to_string(seed);
            std::error_code ec;
            // A report left by an earlier simulation in this folder would otherwise be read as
            // this run's if its child died before writing one. It also empties the data directory.
            fs::remove_all(run, ec);
            fs::create_directories(run, ec);
            auto id = children.Start(self, RunArguments(o, seed, run), run / "console.txt", error);
            if (!id) {
                std::cerr << "runner: " << error << "\n";
                return 1;
            }
            // Runs end in any order, so the process id is what leads back to the seed. An id the
            // system hands out again replaces the entry of a run already dealt with.
            seedOf[*id] = seed;
        }
        auto ended = children.WaitOne();
        // With no child to report, control returns to the loop condition, which is where an
        // interruption is noticed.
        if (!ended) continue;
        const uint32_t seed = seedOf[ended->id];
        // ReadRun appends to the rows of all runs, so this marks where the new ones begin; just
        // those go to the file below.
        const size_t before = rows.size();
        const fs::path run = out / "runs" / std::to_string(seed);
        std::string failure = ReadRun(run, seed, o, cardRule, rows);
        // A non-zero exit code replaces whatever reason ReadRun found, but the rows it read are
        // kept.
        if (ended->exitCode != 0)
            failure = "exited with code " + std::to_string(ended->exitCode) + " (see " + (run / "console.txt").string() + ")";
        if (!failure.empty()) manifest.failures.push_back("seed " + std::to_string(seed) + ": " + failure);
        for (size_t i = before; i < rows.size(); ++i) partial << ResultsTable::Line(rows[i]) << '\n';
        partial.flush();
        progress.Update(++done);
    }
    progress.Finish();
    // Runs stopped here are not read: they add no rows and are not counted in `done`.
    if (interrupted) {
        // The runs still going stop too; what finished stays.
        children.SignalAll(SIGTERM);
        while (children.running() > 0) children.WaitOne();
    }
    // Closed before Conclude, which replaces this same file with the rows sorted by seed.
    partial.close();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %zu runs of %d levels with the %s autopilot in %.1f s (%.2f runs/s, %d at once)\n", done,
                seeds.size(), o.levels, o.policy.c_str(), wall, wall > 0 ? done / wall : 0, o.jobs);
    // A shard holds part of the seeds, so its charts are left to Merge, which has all the rows.
    const bool shard = o.shardCount > 1;
    // Failures were added in the order the runs ended, which varies from one time to the next.
    // Sorting makes it repeatable, though as text: "seed 10" comes before "seed 2".
    std::sort(manifest.failures.begin(), manifest.failures.end());
    if (!Conclude(out, rows, manifest, !shard, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    if (shard)
        std::printf("shard %d/%d: %zu rows in %s; join the shards with 'runner merge --out DIR SHARD_DIR...'\n",
                    o.shard, o.shardCount, rows.size(), (out / RESULTS).c_str());
    // Handed over before the exit code is chosen, because Sweep plots a value even when some of
    // its runs failed.
    if (played) *played = rows;
    if (!manifest.failures.empty()) {
        std::fprintf(stderr, "runner: %zu runs failed (the first: %s)\n", manifest.failures.size(),
                     manifest.failures.front().c_str());
        // An interruption outranks failed runs: with both, the failures are printed and the code
        // is still 130.
        if (!interrupted) return 1;
    }
    if (interrupted) {
        std::fprintf(stderr, "runner: interrupted; the %zu rows of the runs that finished are in %s\n", rows.size(),
                     (out / RESULTS).c_str());
        return 130;
    }
    return 0;
}

int Simulator::Merge(const MergeOptions& o) {
    std::vector<LevelRow> rows;
    std::vector<Manifest> shards;
    std::string error;
    for (const std::string& shard : o.shardDirs) {
        // A shard may be given as its folder or as the path of its results file; in both cases the
        // manifest is looked for in the folder that holds the results.
        const bool folder = fs::is_directory(shard);
        const fs::path results = folder ? fs::path(shard) / RESULTS : fs::path(shard);
        Manifest manifest;
        if (!ResultsTable::Read(results, rows, error) || !Manifest::Read(results.parent_path(), manifest, error)) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
        shards.push_back(std::move(manifest));
    }
    Manifest joined;
    // Checked before the out folder is made, so a refused merge writes nothing.
    if (!Manifest::Join(shards, joined, error)) {
        std::cerr << "runner: merge refused: " << error << "\n";
        return 1;
    }
    const fs::path out(o.outDir);
    if (!PrepareOut(out, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    std::printf("%zu rows from %zu shards\n", rows.size(), o.shardDirs.size());
    // Failures in the joined manifest are printed, but they do not change the exit code.
    if (!Conclude(out, rows, joined, true, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    return 0;
}

int Simulator::Sweep(const SimulationOptions& o) {
    // "FILE:PATH=V1,V2,V3": the same override with each value in turn.
    const size_t equals = o.sweep.find('=', o.sweep.find(':'));
    const std::string setting = o.sweep.substr(0, equals);
    std::vector<std::string> values;
    // Without another comma the value runs to the end of the text, and `start` then lies past it,
    // which ends the loop. The <= lets a trailing comma give an empty last value.
    for (size_t start = equals + 1; start <= o.sweep.size();) {
        const size_t comma = std::min(o.sweep.find(',', start), o.sweep.size());
        values.push_back(o.sweep.substr(start, comma - start));
        start = comma + 1;
    }
    std::vector<SweepChart::Point> points;
    int exitCode = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Each value gets its own copy of the options, so its override does not pile up on the
        // next one.
        SimulationOptions one = o;
        one.sweep.clear();
        one.overrides.push_back(setting + "=" + values[i]);
        one.outDir = (fs::path(o.outDir) / ("sweep-" + std::to_string(i + 1))).string();
        std::string error;
        if (!CheckData(one, error)) {
            std::cerr << "runner: " << error << "\n";
            return 2;
        }
        std::printf("\n%s = %s (%s)\n", setting.c_str(), values[i].c_str(), one.outDir.c_str());
        std::vector<LevelRow> rows;
        const int code = SimulateOne(one, &rows);
        // Code 2 or 130 ends the sweep at once, without a chart. Code 1 lets it go on and is
        // remembered, so the sweep returns 1 if any value had it.
        if (code == 2 || code == 130) return code;
        exitCode = std::max(exitCode, code);
        points.push_back(SweepChart::Point::Of(values[i], rows));
    }
    std::string error;
    // The folder exists by now, since the sweep-1, sweep-2 and later folders were made inside it.
    if (!SweepChart::Draw(fs::path(o.outDir) / "sweep.png", setting, points, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    std::cout << "\n" << SweepChart::Table(setting, points);
    return exitCode;
}

}  // namespace app
