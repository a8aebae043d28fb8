/*
 * Runs the game headless, mostly by calling app::Run in the test's own process, and checks its
 * exit code, its messages and the files it leaves. Options are filled in directly, so the command
 * line parser takes no part except in the signal test, which needs a process of its own to send
 * signals to. The codes follow one scheme: 0 for a finished run, 1 for data or output files that
 * fail, 2 for an option value that is refused. Each test works in a folder from TempDir, and the
 * report is read back once Run has returned.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/runner/Runner.h"
#include "engine/core/Debug.h"
#include "engine/audio/WavFile.h"

namespace {

// The folder has a fixed name and is emptied first, so leftovers of an earlier run cannot pass for
// new output. Two tests that may run at the same time need different names.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("runner-test-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// A headless run of the game's own resources, its data folder under `dir`.
app::Options Headless(const std::filesystem::path& dir, const char* scene = "Game", int frames = 30) {
    // The seed, the limits and the output files keep their defaults, and a test sets those it
    // needs afterwards.
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = frames;
    o.dataDir = (dir / "data").string();
    o.resourcesDir = TEST_RESOURCES_DIR;
    o.scene = scene;
    return o;
}

nlohmann::json ReadReport(const std::string& file) {
    std::ifstream in(file);
    // A missing or broken report makes parse throw, which fails the test that asked for it.
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(Runner, HeadlessRunWritesItsReport) {
    auto dir = TempDir("report");
    app::Options o = Headless(dir, "Demo", 120);
    o.reportFile = (dir / "report.json").string();
    ASSERT_EQ(app::Run(o), 0);
    auto report = ReadReport(o.reportFile);
    EXPECT_EQ(report["frames"], 120);
    // Headless time advances by a fixed sixtieth of a second a frame, so 120 frames make 2 seconds
    // however long the run really takes.
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(report["scene"], "Demo");
    EXPECT_TRUE(report.contains("wallSeconds"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "log.txt"));
}

TEST(Runner, TheArsenalShowsEveryGunTypeDealingDamage) {
    auto dir = TempDir("arsenal");
    app::Options o = Headless(dir, "Arsenal", 1800);
    o.reportFile = (dir / "report.json").string();
    ASSERT_EQ(app::Run(o), 0);
    auto report = ReadReport(o.reportFile);
    // The whole object is compared, so a gun type too many or a wrong number fails as well as a
    // missing one.
    EXPECT_EQ(report["guns"], nlohmann::json::parse(R"({"StandardGun": 5, "Shotgun": 5, "Boomerang": 5,
        "LightningGun": 5, "BigBang": 5, "Freezer": 1})"));
    // Damage is listed under other names than the guns are: "StandardGun" above is "Standard"
    // here.
    for (const char* type : {"Standard", "Shotgun", "Boomerang", "Lightning", "BigBang", "Freezer"})
        EXPECT_GT(report["damage"][type].get<double>(), 0) << type;
}

TEST(Runner, BadDataExitsWithOne) {
    engine::Debug::SetQuiet(true);
    auto dir = TempDir("bad");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 1;
    o.dataDir = dir.string();
    o.resourcesDir = TEST_FIXTURES_DIR "/app/BrokenScene";
    // The capture has to exist before Run is called, since it collects the log lines written from
    // then on.
    engine::Debug::Capture capture;
    EXPECT_EQ(app::Run(o), 1);
    // One fault gives one line, which names the file, the path inside it and what was expected
    // there.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("Start.json: /objects/0/components/0/degreesPerSecond: expected a number"),
              std::string::npos)
        << capture.lines()[0];
    // A resources folder that does not exist ends with the same code as one with bad contents.
    o.resourcesDir = (dir / "nothing-here").string();
    EXPECT_EQ(app::Run(o), 1);
    // The number 1e400 is well-formed JSON but lies beyond the range of a double, which ends near
    // 1.8e308. The parser's exception must come out as a message and an exit code instead of
    // ending the test process.
    o.resourcesDir = TEST_FIXTURES_DIR "/app/OverflowSettings";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(o), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("BuildSettings.json: [json.exception.out_of_range.406] number overflow parsing '1e400'"),
              std::string::npos)
        << said;
}

TEST(Runner, ABrokenLevelStopsTheGameWithOne) {
    engine::Debug::SetQuiet(true);
    // The first level has a misspelt key inside a child. The second is sound JSON of the wrong
    // kind, a scene where a template belongs.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "Level1", "children": [{"nme": 1}]})", "Level1.json: /children/0/nme: unknown key"},
        {R"({"objects": []})", "Level1.json: /: a scene, not a template"},
    };
    for (const auto& [level, expected] : cases) {
        auto dir = TempDir("broken-level");
        // The game's resources are copied so that just the copy is damaged. The copy fails on
        // files that already exist, so the second pass depends on TempDir having emptied the
        // folder.
        std::filesystem::copy(TEST_RESOURCES_DIR, dir / "resources", std::filesystem::copy_options::recursive);
        std::ofstream(dir / "resources" / "Levels" / "Level1.json") << level;
        app::Options o = Headless(dir);
        o.resourcesDir = (dir / "resources").string();
        engine::Debug::Capture capture;
        EXPECT_EQ(app::Run(o), 1) << level;
        EXPECT_TRUE(capture.Contains(expected)) << level;
    }
}

TEST(Runner, ASceneOutsideTheBuildOrderIsRefusedWithTwo) {
    auto dir = TempDir("scene");
    app::Options o = Headless(dir);
    // The name points at a data file outside the scenes, so the check must go by the list of
    // scenes and not by whether a file can be found.
    o.scene = "../Templates/XP";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(o), 2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("runner: --scene '../Templates/XP' is not a scene of the build order ("), std::string::npos)
        << said;
    // The message also lists the scenes that may be chosen, and Game is one of them.
    EXPECT_NE(said.find("Game"), std::string::npos) << said;
}

TEST(Runner, ADesignersOverrideIsCheckedByTheFieldsItNamesAndABadOneRefusedWithTwo) {
    auto dir = TempDir("set");
    // The first three cases fail one step later each time: at the component's name, at the field's
    // name, at the value's type. The last fails at the file itself. Names are resolved to
    // positions on the way, so components/Enemy is reported as /components/0.
    struct Case {
        const char* set;
        const char* said;
    } cases[] = {
        {"Templates/ToughEnemy.json:components/Enemi/maxHp=2", "/components: nothing named 'Enemi' to set"},
        {"Templates/ToughEnemy.json:components/Enemy/maxHP=2", "/components/0/maxHP: unknown field of Enemy"},
        {"Templates/ToughEnemy.json:components/Enemy/maxHp=many", "/components/0/maxHp: expected a number"},
        {"Templates/Nothing.json:components/Enemy/maxHp=2", "no such data file"},
    };
    for (const Case& c : cases) {
        app::Options o = Headless(dir);
        o.overrides = {c.set};
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::Run(o), 2) << c.set;
        const std::string said = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match at the very start alone, so this checks
        // that the message begins with the option as it was typed.
        EXPECT_EQ(said.rfind(std::string("runner: --set ") + c.set + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Exactly one line break means the refusal is one complete line with nothing after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // A good one is what the level plays with.
    app::Options o = Headless(dir);
    // The total number of waves is in the report however far the level got, so the 30 frames of
    // the default run are enough to see the override.
    o.overrides = {"Levels/Level1.json:children/EnemySpawner/components/EnemySpawner/numberOfWaves=4"};
    o.reportFile = (dir / "report.json").string();
    ASSERT_EQ(app::Run(o), 0);
    EXPECT_EQ(ReadReport(o.reportFile)["waves"]["total"], 4);
}

TEST(Runner, ALevelOverItsLimitOrTimeStandingStillStopsTheRunAndTheReportSaysWhy) {
    auto dir = TempDir("limits");
    std::ofstream(dir / "tap.json") << R"({"events": [{"frame": 10, "pointer": "down", "x": 270, "y": 700},
        {"frame": 11, "pointer": "up"}]})";
    app::Options o = Headless(dir, "Game", 6000);
    o.inputFile = (dir / "tap.json").string();
    o.reportFile = (dir / "report.json").string();
    o.levelLimit = 2;
    ASSERT_EQ(app::Run(o), 0);
    auto report = ReadReport(o.reportFile);
    EXPECT_EQ(report["stop"], "level-limit");
    // The level's time starts with the tap at frame 10 and the limit is 2 seconds, so the run
    // should stop near frame 10 + 120 = 130, long before the 6000 allowed. Three frames of slack
    // cover the steps around the tap and the stop.
    EXPECT_NEAR(report["frames"].get<int>(), 10 + 2 * 60, 3);

    // The first kill brings a level-up whose cards nobody takes: game time stands still.
    o.levelLimit = -1;
    // The level limit is switched off first, otherwise it would end the run again before time had
    // stood still for 5 seconds.
    o.stillLimit = 5;
    o.overrides = {"Templates/MeadowEnemy.json:components/Enemy/xp=100"};
    ASSERT_EQ(app::Run(o), 0);
    report = ReadReport(o.reportFile);
    EXPECT_EQ(report["stop"], "still-limit");
    // Standing still is measured while the time scale is 0, so it cannot be counted in game time,
    // which does not move then.
    EXPECT_GT(report["longestStill"].get<double>(), 5);
    EXPECT_EQ(report["timeScale"], 0);

    o.stillLimit = -1;
    o.overrides.clear();
    // With both limits off and the normal enemies back, the frame count is what is left to end the
    // run.
    o.frames = 200;
    ASSERT_EQ(app::Run(o), 0);
    EXPECT_EQ(ReadReport(o.reportFile)["stop"], "frames");
}

TEST(Runner, AReportOrFrameTimesThatCannotBeWrittenExitWithOne) {
    engine::Debug::SetQuiet(true);
    struct Case {
        // A pointer to member lets one loop body break either output file and leave the other
        // unset.
        std::string app::Options::*file;
        const char* what;
    } cases[] = {{&app::Options::reportFile, "the report"}, {&app::Options::frameTimesFile, "the frame times"}};
    for (const Case& c : cases) {
        auto dir = TempDir("output-dir");
        app::Options o = Headless(dir);
        // The parent folder is never created, so opening a file in it must fail.
        o.*c.file = (dir / "no-such-folder" / "out").string();
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::Run(o), 1) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        // The report is written whole through a temporary file beside it, which is what fails first.
        EXPECT_NE(said.find(std::string("runner: cannot write ") + c.what + " " + o.*c.file + ": "), std::string::npos)
            << said;
        EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    }
}

namespace {
/// The runner started as its own process, its output discarded.
pid_t Spawn(const std::vector<std::string>& args) {
    // The first entry is the program's own path, and the cast is there because posix_spawn takes
    // pointers to non-const characters. The entries point into the caller's strings, which live
    // until the call returns.
    std::vector<char*> argv{const_cast<char*>(RUNNER_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The list must end with a null pointer, which is how the new process finds the end of its
    // arguments.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // This takes effect in the child, so the test keeps its own error stream.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and does not promise a usable pid on failure, so -1 is
    // set for the caller to check. A caller that gets a pid has to wait for it.
    if (posix_spawn(&pid, RUNNER_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A file that does not exist yet reads as empty and gives false, so this can be polled before the
// runner has created its log.
bool FileContains(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str().find(text) != std::string::npos;
}
}  // namespace

TEST(Runner, QuitSignalsEndTheGameAsAQuitDoes) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        auto dir = TempDir("signal");
        // The tap at frame 10 starts the level and the W at frame 20 wins it, which produces the
        // log line the loop below waits for.
        std::ofstream(dir / "play.json") << R"({"events": [
            {"frame": 10, "pointer": "down", "x": 270, "y": 700}, {"frame": 11, "pointer": "up"},
            {"frame": 20, "key": "W"}]})";
        pid_t pid = Spawn({"--headless", "--scene", "Game", "--data-dir", (dir / "data").string(), "--input",
                           (dir / "play.json").string(), "--report", (dir / "report.json").string()});
        ASSERT_GT(pid, 0);
        // Signalled once it plays: the console has logged the win (a busy
        // machine may take seconds to get there).
        for (int i = 0; i < 3000 && !FileContains(dir / "data" / "log.txt", "MANUAL WIN DONE"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The wait above ends after about 30 seconds at the latest, and the signal is then sent
        // whether or not the win was logged.
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A process ended by the signal's default action does not count as exited, so this tells a
        // handled signal from an unhandled one.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the runner uncleanly";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // sigabbrev_np gives the name without its prefix, for example "INT" for SIGINT, so the
        // text looked for is "Quitting on SIGINT".
        EXPECT_TRUE(FileContains(dir / "data" / "log.txt", std::string("Quitting on SIG") + sigabbrev_np(signal)));
        EXPECT_TRUE(std::filesystem::exists(dir / "report.json")) << "the report is written as at any exit";
    }
}

TEST(Runner, AudioOutRecordsTheSameSoundOfTheRunEveryTime) {
    engine::Debug::SetQuiet(true);
    auto dir = TempDir("audio");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 90;
    o.seedGiven = true;
    o.seed = 3;
    o.resourcesDir = TEST_RESOURCES_DIR;
    o.scene = "Game";
    // The lambda changes the shared options, so after the last call they still name the files of
    // "second", and the report read further down is that one. Each name gets its own data folder,
    // so both runs start without a save.
    auto record = [&](const char* name) {
        o.dataDir = (dir / name).string();
        o.audioOutFile = (dir / name).string() + ".wav";
        o.reportFile = (dir / name).string() + ".json";
        EXPECT_EQ(app::Run(o), 0);
        return WavFile::Read(o.audioOutFile);
    };
    WavFile first = record("first");
    ASSERT_TRUE(first.valid) << first.fault;
    EXPECT_EQ(first.channels, 2);
    // Frames here are counted per channel: at 48000 samples a second, 90 game frames of a sixtieth
    // each would give 72000.
    EXPECT_EQ(first.frames(), 90 * first.sampleRate / 60);  // 1.5 s of virtual time
    // Without this check two silent recordings would also count as equal.
    EXPECT_TRUE(std::any_of(first.samples.begin(), first.samples.end(), [](int16_t s) { return s != 0; }));
    EXPECT_EQ(first.samples, record("second").samples);

    // Unheard, the sounds are only followed: the game and its sounds' starts
    // are the same as when they are recorded.
    auto recorded = ReadReport(o.reportFile);
    // An empty name turns the recording off. The seed and the frame count stay as they were, so
    // the hashes can be compared.
    o.audioOutFile.clear();
    o.dataDir = (dir / "unheard").string();
    o.reportFile = (dir / "unheard.json").string();
    o.audioLogFile = (dir / "unheard.csv").string();
    EXPECT_EQ(app::Run(o), 0);
    auto unheard = ReadReport(o.reportFile);
    EXPECT_EQ(unheard["stateHash"], recorded["stateHash"]);
    for (const char* count : {"starts", "limited", "stolen", "seconds"})
        EXPECT_EQ(unheard["audio"][count], recorded["audio"][count]) << count;
    EXPECT_GT(recorded["audio"]["peak"].get<double>(), 0);

    // The log has a line for each start, with its frame, time, sound, gain and voices.
    std::ifstream log(o.audioLogFile);
    std::string line;
    // The header is read before the loop, so the loop sees events alone.
    std::getline(log, line);
    EXPECT_EQ(line, "frame,seconds,event,sound,gain,pitch,voices");
    long starts = 0;
    bool music = false;
    while (std::getline(log, line)) {
        // The commas on both sides tie the match to the event column, so a sound with "start" in
        // its name is not counted.
        starts += line.find(",start,") != std::string::npos;
        music |= line.find(",start,Sounds/Music,") != std::string::npos;
    }
    EXPECT_EQ(starts, unheard["audio"]["starts"].get<long>());
    EXPECT_TRUE(music);

    engine::Debug::Capture capture;
    o.audioLogFile = (dir / "no-such-folder" / "log.csv").string();
    EXPECT_EQ(app::Run(o), 1);
    // The log's path is cleared so that the next failure can come from the sound file alone.
    o.audioLogFile.clear();
    o.audioOutFile = (dir / "no-such-folder" / "out.wav").string();
    EXPECT_EQ(app::Run(o), 1);
}
