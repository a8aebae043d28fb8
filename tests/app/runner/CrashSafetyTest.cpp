#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "game/framework/LevelManager.h"
#include "game/save/SaveSystem.h"
#include "game/save/SerializatorBinary.h"
#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A player who wins every level at once: the first tap, the console's W, the
/// Next button once it shows; 230 frames a level.
std::string WinEveryLevel(int levels) {
    std::string events;
    for (int i = 0; i < levels; ++i) {
        const int at = i * 230;
        auto event = [&](int frame, const std::string& what) {
            events += std::string(events.empty() ? "" : ",\n") + "{\"frame\": " + std::to_string(at + frame) + ", " + what + "}";
        };
        event(10, R"("pointer": "down", "x": 270, "y": 700)");
        event(11, R"("pointer": "up")");
        event(20, R"("key": "W")");
        event(150, R"("pointer": "down", "x": 270, "y": 160)");
        event(151, R"("pointer": "up")");
    }
    return "{\"events\": [\n" + events + "]}";
}

int Count(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

class CrashSafety : public ::testing::Test {
protected:
    pid_t Start() {
        std::vector<std::string> args = {RUNNER_PATH, "--headless", "--scene", "Game", "--data-dir", data_.string(),
                                         "--input", play_.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, RUNNER_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    static void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    /// The level number the save file holds, read as the next start would.
    int SavedLevel() {
        engine::Application::SetPersistentDataPath(data_);
        SaveSystem::Reset();
        SaveSystem::Initialize("Profile.bin");
        int level = SaveSystem::GetInt(Framework::LevelManager::LEVEL_NUMBER_KEY);
        SaveSystem::Reset();
        engine::Application::SetPersistentDataPath(".");
        return level;
    }

    TempDirectory dir_;
    fs::path data_ = dir_.path() / "data";
    fs::path play_ = dir_.path() / "play.json";
};

TEST_F(CrashSafety, KillsAtRandomMomentsLoseNoFinishedLevel) {
    std::ofstream(play_) << WinEveryLevel(100);
    const fs::path log = data_ / "log.txt";
    // How long this build takes to its first saved win sets the span of the kills.
    auto begin = Clock::now();
    pid_t pid = Start();
    while (Count(log, "[SaveGame] --> Save game data") == 0 && Clock::now() - begin < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto firstWin = Clock::now() - begin;
    Kill(pid);
    ASSERT_GE(Count(log, "[SaveGame] --> Save game data"), 1) << "no win within 20 s";

    std::mt19937 random(15);
    std::uniform_int_distribution<long> moment(0, 3 * std::chrono::duration_cast<std::chrono::microseconds>(firstWin).count());
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int levelBefore = SavedLevel();
        const int winsBefore = Count(log, "MANUAL WIN DONE");
        pid = Start();
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        Kill(pid);

        std::string error;
        ASSERT_TRUE(SerializatorBinary::LoadBinary(data_ / "Profile.bin", error)) << error;
        // Every save the log confirms is in the file; no more wins than were played.
        // The console logs its line just after the win it raised while the save
        // is written beside the game, so a kill between the two leaves the run's
        // last win on disk without its line.
        const int saves = Count(log, "[SaveGame] --> Save game data");
        const int wins = Count(log, "MANUAL WIN DONE");
        const int level = SavedLevel();
        EXPECT_GE(level, 1 + saves);
        EXPECT_LE(level, levelBefore + (wins - winsBefore) + 1);
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            // Beside the save, its backup, checksums and the temporary file of a write cut off.
            EXPECT_TRUE(name == "Profile.bin" || name == "Profile.bin.bak" || name == "Profile.bin.sum" ||
                        name.find(".tmp-") != std::string::npos || name == "log.txt" || name == "analytics.jsonl" ||
                        name == "lock")
                << name;
        }
    }
    EXPECT_GE(SavedLevel(), 10) << "the kills left the game too little time to play";
}

}  // namespace
