/*
 * Checks how level numbers become progression names and how level events reach the analytics file.
 * The naming test needs no engine; the others use a fixture that gives each test its own data
 * directory and analytics system. An event goes through TrackLevelEvents into a queue until
 * Initialize is called, and from then on into a file of one JSON object per line, which Lines
 * reads back.
 */
#include "game/publisher/TessinSDK.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"

namespace {

namespace fs = std::filesystem;
using Karvel::TessinSDK::TessinSDK;

class TrackLevelEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of one run apart, and clearing the directory first
        // removes what an interrupted run with the same seed left behind.
        dir_ = fs::temp_directory_path() /
               ("tessin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        analytics_ = &engine_.AddSystem<engine::Analytics>();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that does not exist gives an empty list, because the first getline fails. A line that
    // is not valid JSON throws and so fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / engine::Analytics::FILE_NAME);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir_;
    engine::Engine engine_;
    engine::Analytics* analytics_ = nullptr;
};

TEST(ProgressionName, PadsToFourDigitsAndKeepsTheSign) {
    EXPECT_EQ(TessinSDK::ProgressionName(1), "level0001");
    EXPECT_EQ(TessinSDK::ProgressionName(42), "level0042");
    EXPECT_EQ(TessinSDK::ProgressionName(10000), "level10000");
    EXPECT_EQ(TessinSDK::ProgressionName(12345), "level12345");
    // The sign does not count towards the four digits: -5 gives "-0005", not "-005".
    EXPECT_EQ(TessinSDK::ProgressionName(-5), "level-0005");
    // Written as a subtraction because 2147483648 does not fit an int. For the same reason the
    // name cannot be made by negating the number as an int.
    EXPECT_EQ(TessinSDK::ProgressionName(-2147483647 - 1), "level-2147483648");
}

TEST_F(TrackLevelEventsTest, EventsWaitUntilTheClientIsInitialisedThenBecomeJsonLines) {
    TessinSDK::TrackLevelEvents(TessinSDK::LevelEvents::Start, 1);
    TessinSDK::TrackLevelEvents(TessinSDK::LevelEvents::Complete, 10000);
    EXPECT_FALSE(fs::exists(dir_ / engine::Analytics::FILE_NAME));
    EXPECT_EQ(analytics_->queuedCount(), 2u);

    analytics_->Initialize();
    TessinSDK::TrackLevelEvents(TessinSDK::LevelEvents::Fail, 3);

    // The two queued events come first, in the order they were sent, followed by the one sent
    // after Initialize.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["name"], "level0001");
    EXPECT_EQ(lines[1]["status"], "complete");
    EXPECT_EQ(lines[1]["name"], "level10000");
    EXPECT_EQ(lines[2]["status"], "fail");
    EXPECT_EQ(lines[2]["name"], "level0003");
    for (const auto& line : lines) {
        EXPECT_EQ(line["session"], analytics_->sessionId());
        EXPECT_TRUE(line["time"].is_string());
        EXPECT_EQ(line.size(), 4u) << "nothing but time, session, status and name: " << line.dump();
    }
}

TEST_F(TrackLevelEventsTest, AnEventOutsideTheThreeSendsNothing) {
    // Initialised first, so that an event let through would show up in the file instead of waiting
    // in the queue.
    analytics_->Initialize();
    TessinSDK::TrackLevelEvents(static_cast<TessinSDK::LevelEvents>(3), 1);
    TessinSDK::TrackLevelEvents(static_cast<TessinSDK::LevelEvents>(-1), 1);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
