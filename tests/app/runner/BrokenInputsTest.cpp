// The runner as a hostile user meets it: two copies on one data folder, a
// folder where saves fail, files that are no files, data beyond sense and a
// quit signal before the game has started. Each case is the real runner in a
// process of its own, its exit code and what it said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that is missing or cannot be opened gives an empty string, not an error. The tests rely
// on this when they poll a log that the runner may not have created yet.
std::string Text(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

/// The lines of what a run said on its error output that are its own or the
/// log's faults (the log's other lines are no faults).
std::vector<std::string> Faults(const std::string& said) {
    std::vector<std::string> lines;
    std::istringstream in(said);
    // Searching backwards from position 0 can match only at the start of the line, so a prefix
    // quoted in the middle of a message does not count.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("runner: ", 0) == 0 || line.rfind("Error: ", 0) == 0) lines.push_back(line);
    return lines;
}

// Runs the real program as a child process and gathers how it ended. Start sends its error output
// to a file named after the run, and Wait must be given the same name to read it back. Runs that
// overlap need different names; runs one after another can share the default, because Wait copies
// the text before the next Start empties the file.
class BrokenInputs : public ::testing::Test {
protected:
    // The exit code tells the endings apart: -1 for a run killed at the deadline, 128 plus the
    // signal number for one that died by a signal, otherwise the program's own code.
    struct Ended {
        int exitCode = -1;  ///< -1: it did not end by itself in time
        std::string said;   ///< its error output
    };

    /// Starts the runner (or another copy of it) with `args`, its error output to a file.
    pid_t Start(const std::vector<std::string>& args, const std::string& name = "run",
                const std::string& program = RUNNER_PATH) {
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `words`, which must therefore stay unchanged
        // until the spawn. The null pointer added after them marks the end of the arguments.
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const std::string err = Path(name + ".err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output, which is dropped; descriptor 2 is its error
        // output. Truncation keeps the faults of an earlier run of the same name out of this one's
        // count.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    /// Waits for it at most `seconds`, then ends it.
    Ended Wait(pid_t pid, const std::string& name = "run", int seconds = 30) {
        Ended ended;
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the
        // deadline instead of blocking on a child that hangs.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Collects the killed child so that no zombie remains. The exit code is left at
                // -1, which no test expects, so a hang fails the caller's check.
                waitpid(pid, &status, 0);
                ended.said = Text(Path(name + ".err"));
                return ended;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Follows the shell's convention: a crash by signal 11 gives 139, which cannot be mistaken
        // for the runner's own 1 or 2.
        ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ended.said = Text(Path(name + ".err"));
        return ended;
    }
    Ended Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    /// A resources folder holding these files (path -> text).
    std::string Resources(const std::map<std::string, std::string>& files) {
        // The counter gives each call a new folder, so a table of cases can build several sets of
        // resources in one test without mixing their files.
        const fs::path root = dir_.path() / ("resources" + std::to_string(resources_++));
        for (const auto& [path, text] : files) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        return root.string();
    }
    std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

    TempDirectory dir_;
    int resources_ = 0;
};

/// A level's worth of play: the first tap, then the console's W.
constexpr const char* WIN_AT_ONCE = R"({"events": [
    {"frame": 10, "pointer": "down", "x": 270, "y": 700}, {"frame": 11, "pointer": "up"},
    {"frame": 20, "key": "W"}]})";

// The first copy must stay alive through both the refused run and the `--no-save` run, since they
// test sharing the folder. It is stopped before the last part, which compares the save file before
// and after a win that must not be stored.
TEST_F(BrokenInputs, ASecondCopyOnOneDataFolderIsRefusedOrPlaysWithoutSaving) {
    std::ofstream(Path("win.json")) << WIN_AT_ONCE;
    const std::string data = Path("data");
    const pid_t first = Start({"--headless", "--scene", "Game", "--data-dir", data, "--input", Path("win.json")},
                              "first");
    // It plays on after its win (no frame limit); its save is on disk once the log says so.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // Polls the log because the moment of the save is unknown. If the deadline passes, the loop
    // just ends and the check on the profile below reports the failure.
    while (Text(data + "/log.txt").find("[SaveGame] --> Save game data") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(Text(data + "/Profile.bin").empty()) << "the first copy never saved";

    const Ended second = Run({"--headless", "--scene", "Game", "--frames", "30", "--data-dir", data});
    // Being refused is exit code 2 with a single fault that names the folder.
    EXPECT_EQ(second.exitCode, 2);
    ASSERT_EQ(Faults(second.said).size(), 1u) << second.said;
    EXPECT_NE(second.said.find("another copy of the game uses " + data), std::string::npos) << second.said;

    // Asked not to save, a copy plays beside it from the progress it finds and leaves the file alone.
    const Ended beside = Run({"--headless", "--scene", "Game", "--frames", "30", "--data-dir", data, "--no-save"});
    EXPECT_EQ(beside.exitCode, 0) << beside.said;
    // A termination signal counts as an orderly quit, so the first copy must end with 0 and not
    // with 128 plus the signal's number.
    kill(first, SIGTERM);
    EXPECT_EQ(Wait(first, "first").exitCode, 0);
    const std::string saved = Text(data + "/Profile.bin");
    const Ended unsaved = Run({"--headless", "--scene", "Game", "--data-dir", data, "--input", Path("win.json"),
                               "--frames", "200", "--no-save", "--report", Path("unsaved.json")});
    EXPECT_EQ(unsaved.exitCode, 0) << unsaved.said;
    const auto report = nlohmann::json::parse(Text(Path("unsaved.json")));
    // The first copy's win took the stored progress from level 1 to 2. This run starts from that
    // and wins again, so it shows 3 while the file keeps 2.
    EXPECT_EQ(report["levelNumber"], 3);
    EXPECT_EQ(report["saved"], false);
    EXPECT_EQ(Text(data + "/Profile.bin"), saved);
}

// The folder in the way has a folder inside it, so neither a plain remove nor a rename over it can
// clear the path. The win itself must still count in the running game: only the exit code, the log
// and the report's `saved` field tell of the failure.
TEST_F(BrokenInputs, ASaveThatCannotBeWrittenEndsTheRunWithExit1AndSavedFalse) {
    std::ofstream(Path("win.json")) << WIN_AT_ONCE;
    // A folder in the place of the save's checksums: every write of the save fails.
    fs::create_directories(Path("data") + "/Profile.bin.sum/in the way");
    const Ended ended = Run({"--headless", "--scene", "Game", "--data-dir", Path("data"), "--input", Path("win.json"),
                             "--frames", "200", "--report", Path("report.json")});
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_NE(ended.said.find("[SaveGame] --> Could not save game data"), std::string::npos) << ended.said;
    const auto report = nlohmann::json::parse(Text(Path("report.json")));
    EXPECT_EQ(report["saved"], false);
    EXPECT_EQ(report["levelNumber"], 2) << "what the game shows, not what the file holds";
    // No profile may be left behind without its checksums.
    EXPECT_FALSE(fs::exists(Path("data") + "/Profile.bin"));
}

// An unreadable save differs from a damaged one: it may be intact, so the game must neither
// replace it nor set it aside. The link opens normally, but reading from its start fails because
// nothing is mapped at address 0 of the process.
TEST_F(BrokenInputs, ASaveThatCannotBeReadIsLeftAloneAndThePlayerIsTold) {
    fs::create_directories(Path("data"));
    // Reading it fails with an I/O error, as a failing disk does.
    fs::create_symlink("/proc/self/mem", Path("data") + "/Profile.bin");
    std::ofstream(Path("win.json")) << WIN_AT_ONCE;
    const Ended ended = Run({"--headless", "--scene", "Game", "--data-dir", Path("data"), "--input", Path("win.json"),
                             "--frames", "200", "--report", Path("report.json")});
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_NE(ended.said.find("cannot be read (Input/output error); it is left as it is"), std::string::npos)
        << ended.said;
    const auto report = nlohmann::json::parse(Text(Path("report.json")));
    EXPECT_EQ(report["saved"], false);
    EXPECT_EQ(report["saveWarning"], "PROGRESS NOT SAVED") << "shown on the screen";
    // Writing a new file and renaming it over the old one would have replaced the link with a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(Path("data") + "/Profile.bin"));
    EXPECT_FALSE(fs::exists(Path("data") + "/Profile.bin.corrupt"));
}

// Opening a FIFO that has no writer blocks, and /dev/zero never ends. A runner that tried to read
// either would hang until Wait killed it, and the resulting -1 would fail the exit code check.
TEST_F(BrokenInputs, WhatIsNoFileIsRefusedWithOneLineAndNeverWaitedOn) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    const std::string game = TEST_RESOURCES_DIR;
    const std::string loop = Resources({{"BuildSettings.json", R"({"scenes": ["Start"]})"}});
    fs::create_directories(loop + "/Scenes");
    // The link's target is its own name, resolved in its own folder, so following it never reaches
    // a file.
    fs::create_symlink("Start.json", loop + "/Scenes/Start.json");
    const std::string fifoSettings = Resources({{"Scenes/Start.json", R"({"objects": []})"}});
    // The settings are left out of the files written above so that the FIFO can take their name.
    ASSERT_EQ(mkfifo((fifoSettings + "/BuildSettings.json").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string line;
    };
    // An unusable font gives exit code 2 here, the other inputs 1. The device /dev/full opens for
    // writing but fails each write as a full disk would.
    const Case cases[] = {
        {"a FIFO as input", {"--input", Path("fifo")}, 1, "cannot read the input script " + Path("fifo") + ": not a regular file"},
        {"an endless device as input", {"--input", "/dev/zero"}, 1, "/dev/zero: not a regular file"},
        {"an endless device as font", {"--font", "/dev/zero"}, 2, "cannot read font file /dev/zero: not a regular file"},
        {"a FIFO as build settings", {"--resources", fifoSettings}, 1, "BuildSettings.json: cannot be read: not a regular file"},
        {"a scene that links to itself", {"--resources", loop}, 1, "Start.json: cannot be read: Too many levels of symbolic links"},
        {"an empty scene name",
         {"--resources", Resources({{"BuildSettings.json", R"({"scenes": ["", "Game"]})"}})}, 1,
         "BuildSettings.json: /scenes/0: expected a scene name"},
        {"a full disk under a recording", {"--resources", game, "--scene", "Demo", "--record", "/dev/full"}, 1,
         "cannot write the recording to /dev/full: cannot write: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame limit comes first in every case, so input that is wrongly accepted ends after
        // 5 frames with a wrong exit code instead of playing on.
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ended ended = Run(args);
        EXPECT_EQ(ended.exitCode, c.exitCode) << ended.said;
        const auto faults = Faults(ended.said);
        ASSERT_EQ(faults.size(), 1u) << ended.said;
        EXPECT_NE(faults[0].find(c.line), std::string::npos) << faults[0];
    }
}

TEST_F(BrokenInputs, DataBeyondSenseIsRefusedWithOneLine) {
    // The text is pasted into the components array as it stands, so a string holding two objects
    // with a comma between them makes two components. The sound check at the end uses that.
    auto scene = [&](const std::string& component) {
        return Resources({{"BuildSettings.json", R"({"scenes": ["Start"]})"},
                          {"Scenes/Start.json", R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}"}});
    };
    std::string manyChildren = R"({"name": "Crowd", "children": [)";
    // The children alone pass the limit of 20000 by one. The comma goes before each child but the
    // first, which keeps the list valid JSON, so the refusal is about the count and not the
    // syntax.
    for (int i = 0; i < 20001; ++i) manyChildren += std::string(i ? "," : "") + "{}";
    manyChildren += "]}";
    struct Case {
        const char* name;
        std::string resources;
        std::string line;
    };
    const Case cases[] = {
        {"a level without waves", scene(R"({"type": "EnemySpawner", "numberOfWaves": 0})"),
         "numberOfWaves: expected a whole number from 1 to 1000"},
        {"waves below none", scene(R"({"type": "EnemySpawner", "numberOfWaves": -4})"), "numberOfWaves"},
        {"an enemy worth a billion XP", scene(R"({"type": "Enemy", "xp": 1000000000})"),
         "/xp: expected a whole number from -1 to 1000"},
        {"an enemy that cannot die", scene(R"({"type": "Enemy", "maxHp": 0})"), "maxHp: expected a number from 0.1 to 10000"},
        {"a player with no hit points", scene(R"({"type": "Player", "hp": -1})"), "/hp: expected a whole number from 1"},
        {"a ball as large as the sky", scene(R"({"type": "SphereCollider", "radius": 3e38})"),
         "radius: expected a number from 0 to 1000"},
        {"particles beyond counting", scene(R"({"type": "ParticleSystem", "rate": 1e30})"),
         "rate: expected a number from 0 to 10000"},
        {"a level of too many objects",
         Resources({{"BuildSettings.json", R"({"scenes": ["Start"]})"},
                    {"Scenes/Start.json", R"({"objects": [)" + manyChildren + "]}"}}),
         "more than 20000 objects"},
    };
    // Exactly one fault is allowed, so a bad value must stop the load at once and not set off
    // further errors. The expected text is matched as a part of the line, leaving the rest of the
    // message free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended ended = Run({"--headless", "--frames", "5", "--resources", c.resources});
        EXPECT_EQ(ended.exitCode, 1) << ended.said;
        const auto faults = Faults(ended.said);
        ASSERT_EQ(faults.size(), 1u) << ended.said;
        EXPECT_NE(faults[0].find(c.line), std::string::npos) << faults[0];
    }
    // Sounds in a scene without the game's events hear nothing, and nothing breaks.
    const Ended quiet = Run({"--headless", "--frames", "5", "--resources",
                             scene(R"({"type": "AudioSource"}, {"type": "GameSounds"})")});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.said;
}

TEST_F(BrokenInputs, AGunWithoutProjectilesStopsTheGameWithOneLine) {
    const std::string resources = Resources({{"Templates/Nothing.json", R"({"name": "Nothing"})"}});
    // The game's own files, but the standard gun shoots an empty template.
    fs::copy(TEST_RESOURCES_DIR, resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string player = Text(resources + "/Templates/Player.json");
    // Edits the template as text. From the key it steps over the colon to the value's opening
    // quote, then to its closing one. The length includes both quotes: for "A/B" they are 4 apart
    // and 5 characters are replaced. Only the first such key in the file changes.
    const std::size_t at = player.find("\"projectileTemplate\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = player.find('"', player.find(':', at) + 1), end = player.find('"', value + 1);
    player.replace(value, end - value + 1, "\"Templates/Nothing\"");
    std::ofstream(resources + "/Templates/Player.json") << player;
    std::ofstream(Path("play.json")) << R"({"events": [{"frame": 10, "pointer": "down", "x": 270, "y": 700},
        {"frame": 11, "pointer": "up"}]})";
    // The tap at frame 10 starts play, and 600 frames leave the gun time to fire. The fault must
    // come from the shot, as the template itself loads.
    const Ended ended = Run({"--headless", "--scene", "Game", "--frames", "600", "--resources", resources, "--input",
                             Path("play.json")});
    EXPECT_EQ(ended.exitCode, 1) << ended.said;
    const auto faults = Faults(ended.said);
    ASSERT_EQ(faults.size(), 1u) << ended.said;
    EXPECT_NE(faults[0].find("has no projectile"), std::string::npos) << faults[0];
}

TEST_F(BrokenInputs, AQuitSignalBeforeTheGameStartsEndsItAsAQuitDoes) {
    // The signal is already waiting when the runner starts, as a SIGHUP in
    // its first milliseconds would be: it must reach the runner's handler.
    const std::string report = Path("report.json");
    // Forks by hand because the child has to prepare its own signals before it becomes the runner.
    // Blocked and pending signals both survive exec, whereas a forked child starts with none
    // pending, so the parent could not raise it beforehand.
    const pid_t id = fork();
    if (id == 0) {
        sigset_t hangUp;
        sigemptyset(&hangUp);
        sigaddset(&hangUp, SIGHUP);
        // Must come before the raise: unblocked, SIGHUP would kill the child by default before it
        // reached the runner.
        sigprocmask(SIG_BLOCK, &hangUp, nullptr);
        raise(SIGHUP);
        freopen("/dev/null", "w", stderr);
        execl(RUNNER_PATH, RUNNER_PATH, "--headless", "--scene", "Game", "--frames", "600", "--report", report.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if exec failed. It leaves without the parent's exit handlers or the rest of
        // the test running a second time in the child, and 127 fails the check for 0.
        _exit(127);
    }
    const Ended ended = Wait(id);
    EXPECT_EQ(ended.exitCode, 0);
    const auto fields = nlohmann::json::parse(Text(report));
    // Exit code 0 alone would also fit a run that played all its frames, so the count must show
    // that it stopped early.
    EXPECT_LT(fields["frames"].get<int>(), 600) << "the signal was never heard";
}

}  // namespace

// A headless run needs neither window nor sound and must not even complain about the absent
// module. An offscreen run does need it and must be refused with exit code 2 and one fault.
TEST_F(BrokenInputs, ARunnerWithoutItsPlatformModulePlaysHeadlessAndRefusesAWindowWithOneLine) {
    // The program copied alone: no window or sound module beside it.
    const std::string alone = Path("runner");
    // The copy keeps the file's permissions, so it can be started like the original.
    fs::copy_file(RUNNER_PATH, alone);
    const Ended headless = Wait(Start({"--headless", "--autopilot", "--seed", "1", "--frames", "120"}, "run", alone));
    EXPECT_EQ(headless.exitCode, 0) << headless.said;
    EXPECT_TRUE(Faults(headless.said).empty()) << headless.said;

    const Ended offscreen = Wait(Start({"--offscreen", "--frames", "5", "--data-dir", Path("data")}, "run", alone));
    EXPECT_EQ(offscreen.exitCode, 2);
    ASSERT_EQ(Faults(offscreen.said).size(), 1u) << offscreen.said;
    EXPECT_NE(offscreen.said.find("runner: The window and sound need runner-platform.so beside the program"),
              std::string::npos)
        << offscreen.said;
}
