/*
 * Starts the runner as a separate process through the shell and compares the JSON reports of its
 * runs, to prove that a run can be repeated and replayed. Most tests go through Run, which gives
 * each start a new data directory, so no save carries over from one run to the next. Files that
 * two runs share, such as a recording, are placed by File one level higher. A recording has to be
 * written by one finished run before another can read it, and std::system keeps that order by
 * waiting for the process to end. Equal state hashes stand for equal play.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

/// Runs of the real runner, each in a fresh data directory of its own.
class ReplayTest : public ::testing::Test {
protected:
    /// The report of a headless run with these options; empty when the runner fails.
    nlohmann::json Run(const std::string& options) {
        // The counter rises before use, so the folders are named 1, 2 and so on. Nothing here
        // creates them: the report has a place to go because the runner makes the data directory,
        // and with it the parent folder.
        const fs::path run = dir_.path() / std::to_string(++runs_);
        const std::string command = std::string("'") + RUNNER_PATH + "' --headless --data-dir '" +
                                    (run / "data").string() + "' --report '" + (run / "report.json").string() +
                                    "' " + options + " 2>/dev/null";
        // A failed run gives a null JSON value, for which contains() is false and empty() is true.
        // Callers test one of these before they rely on the fields.
        if (std::system(command.c_str()) != 0) return {};
        return nlohmann::json::parse(std::ifstream(run / "report.json"));
    }
    // The path lies outside the numbered run folders, so a later run can read what an earlier one
    // wrote.
    fs::path File(const char* name) const { return dir_.path() / name; }

    TempDirectory dir_;
    int runs_ = 0;
};

TEST_F(ReplayTest, OneSeedRepeatsExactlyAndTwoSeedsPlayDifferently) {
    const auto first = Run("--autopilot --seed 1 --frames 900");
    ASSERT_TRUE(first.contains("stateHash"));
    EXPECT_EQ(first["stateHash"].get<std::string>().size(), 16u);
    // The repeat has its own data directory, so the seed and the options are all that the two runs
    // have in common.
    EXPECT_EQ(Run("--autopilot --seed 1 --frames 900")["stateHash"], first["stateHash"]);
    EXPECT_NE(Run("--autopilot --seed 2 --frames 900")["stateHash"], first["stateHash"]);
}

TEST_F(ReplayTest, AHeadlessRunWithoutADataDirectoryPlaysAFreshSaveOfItsOwnAndRepeats) {
    // Where the player's save would be, were the run to use the default place.
    const fs::path home = dir_.path() / "home";
    // Run is not used here because it passes --data-dir, and this test is about leaving that out.
    // The assignment before the command sets XDG_DATA_HOME for that one process.
    auto play = [&](const char* report) {
        const std::string command = "XDG_DATA_HOME='" + home.string() + "' '" + RUNNER_PATH +
                                    "' --headless --autopilot --seed 1 --levels 1 --report '" +
                                    File(report).string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return nlohmann::json::parse(std::ifstream(File(report)));
    };
    const auto first = play("first.json");
    // The second run has the same command but for its report. Had it picked up the first run's
    // save, it could have begun at a later level and ended with another hash.
    const auto second = play("second.json");
    ASSERT_EQ(second["levels"].size(), 1u);
    EXPECT_EQ(second["levels"][0]["level"], 1) << "not the level the first run saved";
    EXPECT_EQ(second["stateHash"], first["stateHash"]);
    EXPECT_FALSE(fs::exists(home)) << "the player's save is left alone";
}

TEST_F(ReplayTest, ARecordedRunReplaysToTheSameStateAndStopsWhereItStopped) {
    const auto played = Run("--autopilot random --seed 5 --frames 900 --record '" + File("rec.json").string() + "'");
    ASSERT_TRUE(played.contains("stateHash"));
    // No --frames is given, so the stop at frame 900 has to come from the recording. The recorded
    // input takes the place of the autopilot.
    const auto replayed = Run("--seed 5 --input '" + File("rec.json").string() + "'");
    EXPECT_EQ(replayed["frames"], 900);
    EXPECT_EQ(replayed["stateHash"], played["stateHash"]);
    EXPECT_EQ(replayed["player"], played["player"]);
}

TEST_F(ReplayTest, ARecordingAloneReplaysItsRunWithItsSeedAndDataOverrides) {
    // Two waves on level 1: an override the replay must apply too, or the level plays on.
    const std::string waves = "--set Levels/Level1.json:children/EnemySpawner/components/EnemySpawner/numberOfWaves=2";
    const auto played = Run("--autopilot --cards stack --seed 9 --levels 1 " + waves + " --record '" +
                            File("rec.json").string() + "'");
    ASSERT_TRUE(played.contains("stateHash"));
    EXPECT_EQ(played["autopilot"]["cards"], "stack");
    EXPECT_EQ(played["waves"]["total"], 2);
    const auto recording = nlohmann::json::parse(std::ifstream(File("rec.json")));
    // The recording keeps the seed and the overrides in its "run" object, which lets the replay
    // below do with --input alone.
    EXPECT_EQ(recording["run"]["seed"], 9);
    EXPECT_EQ(recording["run"]["set"].size(), 1u);

    const auto replayed = Run("--input '" + File("rec.json").string() + "'");
    EXPECT_EQ(replayed["stateHash"], played["stateHash"]);
    EXPECT_EQ(replayed["levels"], played["levels"]);
    // Told otherwise, the replay plays another seed.
    EXPECT_NE(Run("--seed 10 --input '" + File("rec.json").string() + "'")["stateHash"], played["stateHash"]);
}

TEST_F(ReplayTest, ARecordingOfARunOnRealTimeReplaysInItsFrameSteps) {
    // The recorded steps add up to 0.1 + 0.2 + 0.05 + 0.25 = 0.6 seconds. Four steps of a sixtieth
    // would give about 0.067, so the sum shows that the recorded times were used.
    std::ofstream(File("steps.json")) << R"({"frames": 4, "frameSeconds": [0.1, 0.2, 0.05, 0.25], "events": []})";
    const auto report = Run("--scene Demo --input '" + File("steps.json").string() + "'");
    EXPECT_EQ(report["frames"], 4);
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 0.6, 1e-6);
}

TEST_F(ReplayTest, LevelsStopsTheRunAtItsResultAndListsThem) {
    // A tap to play and the console's win key; the run ends at the win by itself.
    std::ofstream(File("win.json")) << R"({"events": [
        {"frame": 10, "pointer": "down", "x": 270, "y": 700}, {"frame": 11, "pointer": "up"},
        {"frame": 70, "key": "W"}]})";
    // The frame limit is far out of reach, so an end at frame 70, where the W key is pressed, can
    // only come from --levels.
    const auto report = Run("--scene Game --levels 1 --frames 100000 --input '" + File("win.json").string() + "'");
    ASSERT_TRUE(report.contains("levels"));
    EXPECT_EQ(report["state"], "Win");
    EXPECT_EQ(report["frames"], 70);
    ASSERT_EQ(report["levels"].size(), 1u);
    const auto& level = report["levels"][0];
    EXPECT_EQ(level["result"], "Win");
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["template"], 1);
    // The tap is at frame 10 and the win at frame 70, which makes 60 frames or one second. The
    // tolerance of 0.02 is a little more than one frame.
    EXPECT_NEAR(level["seconds"].get<double>(), 60 / 60.0, 0.02) << "from the first tap to the win";
    EXPECT_EQ(level["hp"], report["player"]["hp"]);
    EXPECT_EQ(level["cards"], nlohmann::json::array()) << "no level-up in a second";

    const auto toLevel = Run("--scene Game --to-level 1 --frames 100000 --input '" + File("win.json").string() + "'");
    EXPECT_EQ(toLevel["frames"], 70) << "--to-level stops at the win of that level";
}

TEST_F(ReplayTest, FrameTimesHaveARowForEveryFrameWithWhatTheGameHeld) {
    ASSERT_FALSE(Run("--autopilot --seed 1 --frames 900 --frame-times '" + File("frames.csv").string() + "'").empty());
    std::ifstream in(File("frames.csv"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,scene,state,microseconds,enemies,projectiles,bodies");
    int rows = 0, playing = 0, crowded = 0;
    while (std::getline(in, line)) {
        ++rows;
        std::stringstream row(line);
        std::string frame, scene, state, microseconds, enemies, projectiles, bodies;
        // The first six fields end at a comma, and the seventh, read after the loop, takes the
        // rest of the line.
        for (std::string* field : {&frame, &scene, &state, &microseconds, &enemies, &projectiles})
            std::getline(row, *field, ',');
        std::getline(row, bodies);
        // Frames count from 1 without gaps, so the number of rows read so far must equal the frame
        // column.
        EXPECT_EQ(frame, std::to_string(rows));
        EXPECT_GE(std::stol(microseconds), 0) << line;
        playing += scene == "Game" && state == "Playing";
        // More bodies than enemies on a row that also has projectiles shows that the body count
        // takes in more than the enemies.
        crowded += std::stoi(enemies) > 0 && std::stoi(projectiles) > 0 && std::stoi(bodies) > std::stoi(enemies);
    }
    EXPECT_EQ(rows, 900);
    EXPECT_GT(playing, 0);
    EXPECT_GT(crowded, 0) << "enemies, shots and their bodies are counted";
}

}  // namespace
