#include "app/simulator/Simulator.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/simulator/BalanceCharts.h"
#include "app/simulator/ChildProcesses.h"
#include "app/simulator/LevelStatistics.h"
#include "app/simulator/ProgressBar.h"
#include "app/simulator/ResultsTable.h"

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

volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

/// Catches Ctrl-C and a scheduler's stop while the runs go on, without restarting waits.
void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// Makes the out folder and checks that a file can be written in it.
bool PrepareOut(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path probe = dir / ".write-test";
    if (ec || !std::ofstream(probe)) {
        error = "cannot write to " + dir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

/// Writes the rows, draws the charts and prints the summary.
bool Conclude(const fs::path& dir, const std::vector<LevelRow>& rows, bool charts, std::string& error) {
    if (!ResultsTable::Write(dir / RESULTS, rows, error)) return false;
    const auto levels = LevelStatistics::ByLevel(rows);
    if (charts && !BalanceCharts::Draw(dir, levels, error)) return false;
    std::cout << LevelStatistics::Table(levels);
    return true;
}

std::vector<std::string> RunArguments(const SimulationOptions& o, uint32_t seed, const fs::path& run) {
    std::vector<std::string> args = {"--headless",
                                     "--autopilot", o.policy,
                                     "--seed", std::to_string(seed),
                                     "--to-level", std::to_string(o.levels),
                                     "--levels", std::to_string(MAX_PLAYS_PER_LEVEL * o.levels),
                                     "--frames", std::to_string(START_UP_FRAMES + MAX_FRAMES_PER_LEVEL *
                                                                                     MAX_PLAYS_PER_LEVEL * o.levels),
                                     "--data-dir", (run / "data").string(),
                                     "--report", (run / "report.json").string()};
    if (!o.resourcesDir.empty()) args.insert(args.end(), {"--resources", o.resourcesDir});
    return args;
}

/// The levels a finished run played, from its report; false when it left none.
bool ReadRun(const fs::path& run, uint32_t seed, std::vector<LevelRow>& rows) {
    std::ifstream in(run / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.contains("levels") || !report["levels"].is_array()) return false;
    for (const auto& level : report["levels"]) rows.push_back(LevelRow::FromReport(seed, level));
    return true;
}

}  // namespace

int Simulator::Simulate(const SimulationOptions& o) {
    const fs::path out(o.outDir);
    std::string error;
    if (!PrepareOut(out, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    std::vector<uint32_t> seeds;
    for (int s = 1; s <= o.seeds; ++s)
        if ((s - 1) % o.shardCount == o.shard - 1) seeds.push_back(static_cast<uint32_t>(s));

    // Rows go to the file as runs finish, so an interruption keeps them.
    std::ofstream partial(out / RESULTS);
    partial << ResultsTable::Header() << '\n' << std::flush;
    CatchInterrupts();
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const auto start = std::chrono::steady_clock::now();
    ChildProcesses children;
    std::map<pid_t, uint32_t> seedOf;
    std::vector<LevelRow> rows;
    std::vector<uint32_t> failed;
    size_t next = 0;
    int done = 0;
    ProgressBar progress(static_cast<int>(seeds.size()), stderr);
    progress.Update(0);
    while (!interrupted && (next < seeds.size() || children.running() > 0)) {
        while (!interrupted && next < seeds.size() && children.running() < static_cast<size_t>(o.jobs)) {
            const uint32_t seed = seeds[next++];
            const fs::path run = out / "runs" / std::to_string(seed);
            std::error_code ec;
            fs::remove_all(run, ec);
            fs::create_directories(run, ec);
            auto id = children.Start(self, RunArguments(o, seed, run), run / "console.txt", error);
            if (!id) {
                std::cerr << "runner: " << error << "\n";
                return 1;
            }
            seedOf[*id] = seed;
        }
        auto ended = children.WaitOne();
        if (!ended) continue;
        const uint32_t seed = seedOf[ended->id];
        const size_t before = rows.size();
        if (ended->exitCode != 0 || !ReadRun(out / "runs" / std::to_string(seed), seed, rows)) failed.push_back(seed);
        for (size_t i = before; i < rows.size(); ++i) partial << ResultsTable::Line(rows[i]) << '\n';
        partial.flush();
        progress.Update(++done);
    }
    progress.Finish();
    if (interrupted) {
        // The runs still going stop too; what finished stays.
        children.SignalAll(SIGTERM);
        while (children.running() > 0) children.WaitOne();
    }
    partial.close();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %zu runs of %d levels with the %s autopilot in %.1f s (%.2f runs/s, %d at once)\n", done,
                seeds.size(), o.levels, o.policy.c_str(), wall, wall > 0 ? done / wall : 0, o.jobs);
    const bool shard = o.shardCount > 1;
    if (!Conclude(out, rows, !shard, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    if (shard)
        std::printf("shard %d/%d: %zu rows in %s; join the shards with 'runner merge --out DIR SHARD_DIR...'\n",
                    o.shard, o.shardCount, rows.size(), (out / RESULTS).c_str());
    if (!failed.empty()) {
        std::fprintf(stderr, "runner: %zu runs failed (the first: seed %u, see %s)\n", failed.size(), failed.front(),
                     (out / "runs" / std::to_string(failed.front()) / "console.txt").c_str());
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
    std::string error;
    for (const std::string& shard : o.shardDirs) {
        const fs::path file = fs::is_directory(shard) ? fs::path(shard) / RESULTS : fs::path(shard);
        if (!ResultsTable::Read(file, rows, error)) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
    }
    const fs::path out(o.outDir);
    if (!PrepareOut(out, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    std::printf("%zu rows from %zu shards\n", rows.size(), o.shardDirs.size());
    if (!Conclude(out, rows, true, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    return 0;
}

}  // namespace app
