/*
 * Plays the runner program as a child process and judges it from outside, by its exit code, its
 * error text and the files it leaves. Runner waits for a command to finish, then Rows, Text,
 * PngSize and the manifest read the output folder back from the test's temporary directory. The
 * two tests that stop a simulation midway start it with StartSimulation instead, because they need
 * its process id, and then watch it through its growing results file or through /proc. The
 * ResultsTable and LevelStatistics tests at the end call the library directly and start no
 * process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "app/simulator/BalanceCharts.h"
#include "app/simulator/Chart.h"
#include "app/simulator/LevelStatistics.h"
#include "app/simulator/Manifest.h"
#include "app/simulator/ResultsTable.h"
#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

/// The real runner's simulate and merge commands, run in a temporary folder.
class SimulatorTest : public ::testing::Test {
protected:
    // The arguments reach a shell as one string, so callers put single quotes around their paths.
    // Each call overwrites stderr.txt, so the error text is that of the latest command.
    int Runner(const std::string& arguments, std::string* errorOutput = nullptr) {
        const fs::path err = dir_.path() / "stderr.txt";
        const std::string command = std::string("'") + RUNNER_PATH + "' " + arguments + " >/dev/null 2>'" +
                                    err.string() + "'";
        // This blocks until the command is over, so the output files can be read as soon as Runner
        // returns.
        const int status = std::system(command.c_str());
        if (errorOutput) {
            std::ostringstream text;
            text << std::ifstream(err).rdbuf();
            *errorOutput = text.str();
        }
        // The status from std::system packs the exit code with other bits and must be unpacked
        // first. An end without an exit code gives -1, which matches no code the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out(const char* name) const { return (dir_.path() / name).string(); }
    // An unreadable file is recorded as a failure, but the test goes on with whatever rows were
    // read. A fatal ASSERT cannot be used in a function that returns a value.
    static std::vector<app::LevelRow> Rows(const fs::path& dir) {
        std::vector<app::LevelRow> rows;
        std::string error;
        EXPECT_TRUE(app::ResultsTable::Read(dir / "results.csv", rows, error)) << error;
        return rows;
    }
    // A file that cannot be opened gives an empty string and no failure. The interruption test
    // relies on this while it polls for a results.csv that may not exist yet.
    static std::string Text(const fs::path& file) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    // GoogleTest builds a new fixture for each test, so folder names such as "sim" need to differ
    // only within one test.
    TempDirectory dir_;
};

/// Width and height from a PNG's header; zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    // The zeros matter: a missing or short file leaves them in place, so the signature check fails
    // instead of reading stray memory. The 24 bytes reach just to the end of the height.
    unsigned char bytes[24] = {};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(bytes), sizeof bytes);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, bytes) || std::string(bytes + 12, bytes + 16) != "IHDR") return {0, 0};
    // PNG numbers are big-endian: bytes 0, 0, 4, 0 give 4 << 8 = 1024. The cast before the shift
    // keeps a high first byte from overflowing a signed int.
    auto big = [&](int at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    return {big(16), big(20)};
}

TEST_F(SimulatorTest, ThreeSeedsOfTwoLevelsGiveTheirRowsAndTheCharts) {
    ASSERT_EQ(Runner("simulate --seeds 3 --levels 2 --jobs 3 --out '" + Out("sim") + "'"), 0);
    // Each run plays level 1, then level 2, a failed level again, until it wins level 2.
    std::map<uint32_t, std::vector<app::LevelRow>> runs;
    // Grouping by seed keeps the file's order within each run and makes the checks below
    // independent of how the three parallel runs are ordered.
    for (const auto& row : Rows(Out("sim"))) {
        EXPECT_GT(row.seconds, 0);
        runs[row.seed].push_back(row);
    }
    ASSERT_EQ(runs.size(), 3u);
    for (const auto& [seed, rows] : runs) {
        EXPECT_EQ(rows.front().level, 1) << "each run starts from a fresh save, seed " << seed;
        EXPECT_EQ(rows.back().level, 2) << seed;
        EXPECT_TRUE(rows.back().won) << seed;
        // Starts at the second row because each row is judged by the one before it: a win on 1, a
        // loss on 2 and a win on 2 must read as levels 1, 2, 2.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].level, rows[i - 1].level + (rows[i - 1].won ? 1 : 0)) << seed;
    }
    // The header alone shows that a chart was written as a PNG of the full size; the picture
    // itself is not judged.
    for (const char* chart : app::BalanceCharts::FILES)
        EXPECT_EQ(PngSize(dir_.path() / "sim" / chart), std::make_pair(uint32_t(app::Chart::WIDTH), uint32_t(app::Chart::HEIGHT)))
            << chart;
    // The settings beside the results, and the rule in every row.
    app::Manifest manifest;
    std::string error;
    ASSERT_TRUE(app::Manifest::Read(Out("sim"), manifest, error)) << error;
    EXPECT_EQ(manifest.settings["policy"], "good");
    EXPECT_EQ(manifest.settings["cardRule"], "widen") << "the good player's own way";
    EXPECT_EQ(manifest.settings["levels"], 2);
    EXPECT_EQ(manifest.seeds, (std::vector<uint32_t>{1, 2, 3}));
    // Just the length is pinned, so a different value of the same length still passes.
    EXPECT_EQ(manifest.settings["runner"].get<std::string>().size(), 16u);
    EXPECT_TRUE(manifest.failures.empty());
    for (const auto& row : Rows(Out("sim"))) {
        EXPECT_EQ(row.policy, "good");
        EXPECT_EQ(row.cardRule, "widen");
        EXPECT_TRUE(row.wave);
        // The cause of the last hit is checked for lost levels alone; a won row may hold something
        // else here.
        if (!row.won) EXPECT_TRUE(row.lastHitBy == "contact" || row.lastHitBy == "bullet") << row.lastHitBy;
    }
}

TEST_F(SimulatorTest, ARunThatOutlastsTheLevelLimitIsAFailureNamedInTheSummary) {
    std::string error;
    // Five seconds is too short for either seed to finish the level, so both runs fail and the
    // command exits with 1 instead of 0.
    EXPECT_EQ(Runner("simulate --seeds 2 --levels 1 --jobs 2 --level-limit 5 --out '" + Out("slow") + "'", &error), 1);
    // The summary counts both failures but spells out one, and that must be seed 1 although the
    // two runs play in parallel. The manifest below keeps both.
    EXPECT_NE(error.find("runner: 2 runs failed (the first: seed 1: a level outlasted 5 s at level 1)"), std::string::npos)
        << error;
    app::Manifest manifest;
    ASSERT_TRUE(app::Manifest::Read(Out("slow"), manifest, error)) << error;
    EXPECT_EQ(manifest.failures.size(), 2u);
}

TEST_F(SimulatorTest, ASweepPlaysEveryValueAndCompareSetsTwoSimulationsSideBySide) {
    const std::string waves = "Levels/Level1.json:children/EnemySpawner/components/EnemySpawner/numberOfWaves";
    // The part before "=" names the data file and the value inside it; the list after it holds the
    // values to try. They land in sweep-1 and sweep-2 in the order given, so sweep-1 has three
    // waves.
    ASSERT_EQ(Runner("simulate --seeds 2 --levels 1 --jobs 2 --sweep " + waves + "=3,10 --out '" + Out("sweep") + "'"), 0);
    // PngSize gives a zero width for anything that is not a PNG, so a width above zero shows the
    // chart was written.
    EXPECT_GT(PngSize(Out("sweep") + "/sweep.png").first, 0u);
    std::vector<double> seconds;
    for (const char* value : {"sweep-1", "sweep-2"}) {
        const fs::path dir = dir_.path() / "sweep" / value;
        double sum = 0;
        // Adds up the time of all the rows in the folder, replays included, so one total stands
        // for each swept value.
        for (const auto& row : Rows(dir)) sum += row.seconds;
        seconds.push_back(sum);
        app::Manifest manifest;
        std::string error;
        ASSERT_TRUE(app::Manifest::Read(dir, manifest, error)) << error;
        EXPECT_EQ(manifest.settings["set"].size(), 1u) << "the value is the simulation's override";
    }
    EXPECT_LT(seconds[0], seconds[1]) << "three waves are over sooner than ten";

    std::string error;
    // Reuses the two folders the sweep has just written, so this step depends on the sweep above
    // having succeeded.
    ASSERT_EQ(Runner("compare '" + Out("sweep") + "/sweep-1' '" + Out("sweep") + "/sweep-2' --out '" + Out("cmp") + "'",
                     &error),
              0)
        << error;
    EXPECT_GT(PngSize(Out("cmp") + "/compare.png").first, 0u);
}

TEST_F(SimulatorTest, ShardsMergeIntoTheWholeSimulation) {
    // The undivided run is the reference for the merge. It uses two jobs and the shards one each,
    // so the equality below also shows that the number of jobs does not alter the results.
    ASSERT_EQ(Runner("simulate --seeds 3 --levels 1 --jobs 2 --out '" + Out("whole") + "'"), 0);
    ASSERT_EQ(Runner("simulate --seeds 3 --levels 1 --jobs 1 --shard 1/2 --out '" + Out("a") + "'"), 0);
    ASSERT_EQ(Runner("simulate --seeds 3 --levels 1 --jobs 1 --shard 2/2 --out '" + Out("b") + "'"), 0);
    // Seeds are dealt out in turn: shard 1 of 2 gets 1 and 3, shard 2 gets 2. Two rows also mean
    // that neither seed had to replay level 1, so a balance change that makes one lose would alter
    // this count.
    EXPECT_EQ(Rows(Out("a")).size(), 2u) << "seeds 1 and 3";
    EXPECT_FALSE(fs::exists(Out("a") + "/win_rate.png")) << "a shard leaves the charts to the merge";
    // The shards are passed in reverse on purpose: the merged file must still match the whole one
    // byte for byte, so the merge has to restore the order itself.
    ASSERT_EQ(Runner("merge --out '" + Out("merged") + "' '" + Out("b") + "' '" + Out("a") + "'"), 0);
    EXPECT_EQ(Text(Out("merged") + "/results.csv"), Text(Out("whole") + "/results.csv"));
    EXPECT_GT(PngSize(Out("merged") + "/damage.png").first, 0u);

    // Shards that overlap, or were made with other settings, are refused.
    ASSERT_EQ(Runner("simulate --seeds 3 --levels 1 --jobs 1 --shard 2/2 --cards stack --out '" + Out("c") + "'"), 0);
    std::string error;
    // The same shard twice shares seeds 1 and 3, and the message must name the first of them.
    EXPECT_EQ(Runner("merge --out '" + Out("m2") + "' '" + Out("a") + "' '" + Out("a") + "'", &error), 1);
    EXPECT_NE(error.find("merge refused: shards overlap: seed 1"), std::string::npos) << error;
    EXPECT_EQ(Runner("merge --out '" + Out("m3") + "' '" + Out("a") + "' '" + Out("c") + "'", &error), 1);
    EXPECT_NE(error.find("merge refused: shard 2 was made with other settings (cardRule"), std::string::npos) << error;
}

TEST_F(SimulatorTest, RefusesBadOptionsAndFoldersItCannotWriteWithOneLine) {
    // A plain file serves two cases: as the parent of an output folder, which cannot be created
    // there, and as a merge input that is no simulation folder.
    std::ofstream(Out("file")) << "not a folder";
    // Opening a FIFO for reading blocks until someone writes to it. A runner that opened it
    // without checking the file type would hang here instead of printing an error.
    ASSERT_EQ(mkfifo(Out("fifo").c_str(), 0644), 0);
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    // In these cases simulate answers unusable options or folders with 2, and merge answers
    // unusable inputs with 1. The messages are fragments, so the wording around them may change
    // freely.
    const Case cases[] = {
        {"simulate --seeds -1", 2, "--seeds takes a whole number of seeds from 1"},
        {"simulate --policy clever", 2, "--policy takes good, idle or random"},
        {"simulate --seeds 1 --out '" + Out("file") + "/sim'", 2, "cannot write to"},
        {"merge --out '" + Out("m") + "' '" + Out("nowhere") + "'", 1, "cannot be read"},
        {"merge --out '" + Out("m") + "' '" + Out("file") + "'", 1, "not a simulation's results"},
        {"merge --out '" + Out("m") + "' '" + Out("fifo") + "'", 1, "fifo: cannot be read: not a regular file"},
        {"simulate --seeds 1 --resources '" + Out("nowhere") + "' --out '" + Out("r") + "'", 2, "not the game's data files"},
        {"simulate --seeds 1 --set Templates/ToughEnemy.json:components/Enemy/maxHp=much --out '" + Out("r") + "'", 2,
         "--set Templates/ToughEnemy.json:components/Enemy/maxHp=much: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Runner(c.arguments, &error), c.exitCode) << c.arguments;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Position 0 means the message opens the error output, with nothing printed ahead of it.
        EXPECT_EQ(error.find("runner: "), 0u) << error;
        EXPECT_LE(std::count(error.begin(), error.end(), '\n'), 2) << error;
    }
}

namespace {
/// `runner simulate` of many one-level runs in a process of its own, its output discarded.
pid_t StartSimulation(const std::string& out, const char* jobs) {
    // Forking directly, not through the shell as Runner does, makes the returned id the runner's
    // own, so a signal reaches it and not a shell. The 500 seeds keep it busy long enough to be
    // stopped midway.
    const pid_t id = fork();
    if (id == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        // The argument list is variadic, so its end must be marked by a null of pointer type,
        // hence the cast.
        execl(RUNNER_PATH, RUNNER_PATH, "simulate", "--seeds", "500", "--levels", "1", "--jobs", jobs, "--out",
              out.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the test program's exit
        // handlers or flushing its copied buffers a second time; 127 is the shell's code for a
        // command that was not found.
        _exit(127);
    }
    // Only the parent gets here. The caller must wait for this id, or the ended process stays
    // behind as a zombie.
    return id;
}

/// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Process folders in /proc have purely numeric names; this skips the others, such as
        // "meminfo", and keeps std::stoi below from throwing.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (command) state ppid ...: the command may hold spaces, the last ')' ends it.
        const std::size_t close = line.rfind(')');
        // A process may end between the listing and the read. Its line is then empty, has no ')'
        // and is passed over.
        if (close == std::string::npos) continue;
        // From "42 (my run) S 7 ..." this keeps " S 7 ...", which reads as state S and parent 7.
        std::istringstream rest(line.substr(close + 1));
        char state;
        pid_t ppid;
        if (rest >> state >> ppid && ppid == parent) children.push_back(std::stoi(name));
    }
    return children;
}

/// Whether a process still runs (a zombie nobody reaped has ended).
bool Runs(pid_t id) {
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    // Without a stat file to read, the process has ended and has been reaped.
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    // The state letter stands two places after the ')': in "42 (runner) Z 1" the bracket is at 10
    // and the Z at 12. The length check guards that index on a cut-off line.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}
}  // namespace

TEST_F(SimulatorTest, AnInterruptedSimulationKeepsTheRowsOfTheRunsThatFinished) {
    // Ctrl-C, and a closed terminal, which stops it the same way.
    for (int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string out = Out(signal == SIGINT ? "cut" : "hung-up");
        const pid_t id = StartSimulation(out, "1");
        // Wait for the first finished run's row, then stop the simulation.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Counts line ends: the header gives the first and a finished run's row the second, so
        // reaching 2 means one complete row is on disk.
        size_t seen = 0;
        while (seen < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::string text = Text(out + "/results.csv");
            seen = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        }
        // Tells a timeout apart from a finished wait, since the loop above ends in both cases.
        ASSERT_GE(seen, 2u) << "no run finished in time";
        kill(id, signal);
        int status = 0;
        waitpid(id, &status, 0);
        // The runner must handle the signal and exit by itself. A process killed by the signal's
        // default action would not count as exited.
        ASSERT_TRUE(WIFEXITED(status));
        // Both signals must give 130, the usual 128 + 2 for SIGINT, so SIGHUP does not get a code
        // of its own.
        EXPECT_EQ(WEXITSTATUS(status), 130);
        const auto rows = Rows(out);
        // Taking off the header leaves the rows already seen, so 2 lines require at least 1 row.
        // More are allowed, since runs may finish between the last read and the signal.
        EXPECT_GE(rows.size(), seen - 1);
        // Fewer rows than seeds shows that the simulation was really cut short.
        EXPECT_LT(rows.size(), 500u);
    }
}

TEST_F(SimulatorTest, ItsRunsEndWhenItIsKilledOutright) {
    const pid_t id = StartSimulation(Out("killed"), "2");
    std::vector<pid_t> runs;
    // Waits up to 500 times 10 ms, about five seconds, for both jobs to appear as child processes
    // of the runner.
    for (int i = 0; i < 500 && runs.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runs = ChildrenOf(id);
    }
    ASSERT_EQ(runs.size(), 2u) << "the runs never started";
    kill(id, SIGKILL);
    // Reaps the runner itself. Its runs are not children of this test, so they cannot be waited
    // for in the same way and are polled through /proc.
    waitpid(id, nullptr, 0);
    // No handler runs on a kill -9: the system tells the runs their parent is gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls because the runs need a moment to notice; the deadline keeps one that plays on from
    // hanging the test.
    while (std::any_of(runs.begin(), runs.end(), Runs) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t run : runs) EXPECT_FALSE(Runs(run)) << "run " << run << " plays on as an orphan";
}

TEST(ResultsTable, ALineReadsBackAsTheRowItWasWrittenFrom) {
    app::LevelRow row;
    row.seed = 12;
    row.policy = "good";
    row.cardRule = "stack";
    row.level = 3;
    row.templateIndex = 2;
    row.won = false;
    row.seconds = 61.25;
    row.hp = 0;
    row.difficulty = 0.8;
    row.wave = 7;
    row.lastHitBy = "bullet";
    row.lastHitEnemy = "SniperEnemy";
    // Index 4 is the fifth damage column, so four empty fields stand before 150.5 in the expected
    // line.
    row.damage[4] = 150.5;
    row.cards = "StandardGun;FireRate";
    const std::string line = app::ResultsTable::Line(row);
    // The fields this test leaves unset come out empty, while hp, set to 0, is written as "0".
    EXPECT_EQ(line, "12,good,stack,3,2,Fail,61.25,0,,,,0.8,7,bullet,SniperEnemy,,,,,150.5,,StandardGun;FireRate");
    auto back = app::ResultsTable::Parse(line);
    ASSERT_TRUE(back);
    // Comparing the rewritten line covers all the columns at once, without a check for each field.
    EXPECT_EQ(app::ResultsTable::Line(*back), line);
    // This line has the full number of fields, so the unknown outcome "Draw" is what gets it
    // refused; the next one stops right after its outcome.
    EXPECT_FALSE(app::ResultsTable::Parse("12,good,stack,3,2,Draw,61.25,0,,,,0.8,7,bullet,SniperEnemy,,,,,150.5,,"));
    EXPECT_FALSE(app::ResultsTable::Parse("12,good,stack,3,2,Win"));
}

}  // namespace

namespace {

TEST(LevelStatistics, EachLevelHasItsWinRateWithAWilsonBandAndItsDurationSpread) {
    std::vector<app::LevelRow> rows;
    for (int i = 0; i < 10; ++i) {
        app::LevelRow row;
        row.seed = static_cast<uint32_t>(i);
        row.level = 1;
        // Seeds 0 to 7 win and 8 and 9 lose, which gives the rate of 0.8. The durations run from
        // 40 to 49 seconds.
        row.won = i < 8;
        row.seconds = 40 + i;
        row.difficulty = 0.6;
        rows.push_back(row);
    }
    // Copies a won row and moves it to level 2, which then has a single play.
    rows.push_back(rows.front());
    rows.back().level = 2;
    const auto levels = app::LevelStatistics::ByLevel(rows);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].plays, 10);
    EXPECT_DOUBLE_EQ(levels[0].winRate(), 0.8);
    // The 95% Wilson band for 8 wins of 10 has its centre near 0.717 and reaches about 0.227 to
    // each side, giving 0.490 and 0.943.
    EXPECT_NEAR(levels[0].winLow, 0.490, 0.001);
    EXPECT_NEAR(levels[0].winHigh, 0.943, 0.001);
    EXPECT_DOUBLE_EQ(levels[0].meanSeconds, 44.5);
    // The tenth percentile, interpolated: 0.1 of the 9 steps between ten sorted values is 0.9, so
    // 40 + 0.9 = 40.9.
    EXPECT_NEAR(levels[0].lowSeconds, 40.9, 1e-9);
    EXPECT_NEAR(levels[0].meanDifficulty, 0.6, 1e-9);
    // With one win of one play the lower bound is 1 / (1 + 1.96 squared), about 0.207.
    EXPECT_NEAR(levels[1].winLow, 0.207, 0.001) << "one win of one play is far from sure";
    EXPECT_EQ(levels[1].winHigh, 1);
}

}  // namespace
