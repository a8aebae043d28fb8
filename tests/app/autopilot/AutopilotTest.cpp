#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

/// The game's own data with one easy level in place of the levels: two waves
/// of walkers, then the shooters' formation, the shooters at 3 hit points (a
/// player has no more than the pistol and a card or two to meet them with).
class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(TEST_RESOURCES_DIR, resources(), fs::copy_options::recursive);
        fs::remove_all(resources() / "Levels");
        fs::create_directories(resources() / "Levels");
        nlohmann::json level = nlohmann::json::parse(std::ifstream(fs::path(TEST_RESOURCES_DIR) / "Levels/Level1.json"));
        for (auto& child : level["children"])
            if (child.value("name", "") == "EnemySpawner") child["components"][0]["numberOfWaves"] = 3;
        std::ofstream(resources() / "Levels/Level1.json") << level.dump(2);
        const fs::path shooterFile = resources() / "Templates/ShooterEnemy.json";
        nlohmann::json shooter = nlohmann::json::parse(std::ifstream(shooterFile));
        shooter["components"][0]["maxHp"] = 3;
        std::ofstream(shooterFile) << shooter.dump(2);
    }
    fs::path resources() const { return dir_.path() / "resources"; }

    /// The report of a headless run of the game scene on the easy level.
    nlohmann::json Play(const std::string& policy, int seed) {
        const fs::path run = dir_.path() / (policy + std::to_string(seed));
        const std::string command = std::string("'") + RUNNER_PATH + "' --headless --scene Game --resources '" +
                                    resources().string() + "' --data-dir '" + (run / "data").string() +
                                    "' --report '" + (run / "report.json").string() + "' --autopilot " + policy +
                                    " --seed " + std::to_string(seed) + " --levels 1 --frames 36000 >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return nlohmann::json::parse(std::ifstream(run / "report.json"));
    }

    TempDirectory dir_;
};

TEST_F(AutopilotTest, TheGoodPolicyWinsAnEasyLevelWhereStandingStillLosesIt) {
    for (int seed = 1; seed <= 3; ++seed) {
        const auto good = Play("good", seed);
        ASSERT_EQ(good["levels"].size(), 1u) << "seed " << seed;
        EXPECT_EQ(good["levels"][0]["result"], "Win") << "seed " << seed;
        EXPECT_GT(good["kills"].get<int>(), 8) << "the shooters and some walkers";
    }
    const auto idle = Play("idle", 1);
    ASSERT_EQ(idle["levels"].size(), 1u);
    EXPECT_EQ(idle["levels"][0]["result"], "Fail") << "the shooters' bullets find a character that never moves";
}

}  // namespace
