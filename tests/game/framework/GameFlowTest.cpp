#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/HeadlessGame.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/OfflineSocialSdk.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameManager.h"
#include "game/framework/LevelChangeButton.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"
#include "game/save/SaveSystem.h"

namespace {

using Framework::GameManager;
using Framework::LevelManager;

/// The game scene played through its results with scripted input.
class GameFlowTest : public HeadlessGame {
protected:
    explicit GameFlowTest(std::string scene = "Game") : HeadlessGame(0, std::move(scene)) {}

    /// Where a player taps the result button: the middle of its rectangle on the screen.
    static engine::Vector2 ResultButton() {
        auto* button = engine::GameObject::Find("LevelChangeButton");
        return button->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static std::string Label() {
        return engine::GameObject::Find("LevelChangeButton")->GetComponent<Framework::LevelChangeButton>()->Label();
    }
    static std::string Banner() { return Framework::LevelNumber::instance->BannerText(); }

    /// The game is sent to the background, then read back from its file as the next run would.
    int SavedLevelNumber() {
        engine_->SendApplicationPause(true);
        SaveSystem::Reset();
        SaveSystem::Initialize("Profile.bin");
        return SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY);
    }

    /// Tap to play, a console result, the result button, the transition.
    void PlayLevel(const char* consoleKey, const char* expectedLabel) {
        Frames(10);
        ASSERT_EQ(StateNow(), State::Ready);
        TapAt({270, 700});
        ASSERT_EQ(StateNow(), State::Playing);
        Key(consoleKey);
        Seconds(2);  // the result presentation and the button's fade-in
        EXPECT_EQ(Label(), expectedLabel);
        TapAt(ResultButton());
        Seconds(1.1f);  // the screen closes, the level changes, the screen opens
        EXPECT_EQ(StateNow(), State::Ready);
    }

};

TEST_F(GameFlowTest, AWinLeadsThroughNextToLevel2AndIsSavedWhenTheGamePauses) {
    EXPECT_EQ(Banner(), "LEVEL 1");
    PlayLevel("W", "Next");
    EXPECT_EQ(Banner(), "LEVEL 2");
    EXPECT_EQ(LevelManager::instance->CurrentLevelIndex(), 2);
    EXPECT_TRUE(engine::GameObject::Find("Level2"));
    EXPECT_EQ(SavedLevelNumber(), 2);
}

TEST_F(GameFlowTest, AFailLeadsThroughRestartToTheSameLevel) {
    PlayLevel("W", "Next");
    PlayLevel("F", "Restart");
    EXPECT_EQ(Banner(), "LEVEL 2");
    EXPECT_EQ(LevelManager::instance->CurrentLevelIndex(), 2);
    EXPECT_TRUE(engine::GameObject::Find("Level2"));
    EXPECT_EQ(SavedLevelNumber(), 2);
}

TEST_F(GameFlowTest, EveryLevelEndWritesTheSaveFileAtOnce) {
    PlayLevel("W", "Next");
    // Read back as a run killed right now would start: no pause, no quit.
    SaveSystem::Reset();
    SaveSystem::Initialize("Profile.bin");
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), 2);
    engine::Debug::Capture capture;
    PlayLevel("F", "Restart");
    EXPECT_FALSE(SaveSystem::lastSaveFailed());  // once the write beside the game is done
    EXPECT_TRUE(capture.Contains("[SaveGame] --> Save game data"));
}

TEST_F(GameFlowTest, TheRunnersExitSavesTheProgressAndReportsTheGame) {
    // Straight into the game scene: a win and the tap on Next (at the middle
    // of the button on the default 540 x 960 screen), then the runner stops
    // after its frames and exits.
    const auto play = dir_.path() / "play.json";
    std::ofstream(play) << R"({"events": [
        {"frame": 10, "pointer": "down", "x": 270, "y": 700}, {"frame": 11, "pointer": "up"},
        {"frame": 20, "key": "W"},
        {"frame": 150, "pointer": "down", "x": 270, "y": 160}, {"frame": 151, "pointer": "up"}]})";
    const auto data = dir_.path() / "data";
    const auto report = dir_.path() / "report.json";
    std::string command = std::string("'") + RUNNER_PATH + "' --scene Game --headless --frames 300 --data-dir '" +
                          data.string() + "' --input '" + play.string() + "' --report '" + report.string() +
                          "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto fields = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(fields["scene"], "Game");
    EXPECT_EQ(fields["state"], "Ready");
    EXPECT_EQ(fields["levelNumber"], 2);
    EXPECT_EQ(fields["levelIndex"], 2);
    EXPECT_EQ(fields["banner"], "LEVEL 2");

    engine::Application::SetPersistentDataPath(data);
    SaveSystem::Reset();
    SaveSystem::Initialize("Profile.bin");
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), 2) << "flushed at quit, without a pause";
}

/// The application as it opens: the publisher intro, then the game.
class StartUpFlowTest : public GameFlowTest {
protected:
    StartUpFlowTest() : GameFlowTest("Publisher") {}

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_.path() / engine::Analytics::FILE_NAME);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(StartUpFlowTest, TheIntroHandsOverToTheGameWhoseFirstLevelPlaysWithoutInit) {
    auto& scenes = engine_->scenes();
    engine::Debug::Capture log;
    Seconds(3.9f);
    EXPECT_EQ(scenes.activeSceneName(), "Publisher");
    EXPECT_EQ(GameManager::instance, nullptr) << "the game scene is read, not yet made";
    EXPECT_TRUE(AnalyticsLines().empty());

    Seconds(0.2f);
    ASSERT_EQ(scenes.activeSceneName(), "Game");
    EXPECT_EQ(StateNow(), State::Ready);
    EXPECT_EQ(Banner(), "LEVEL 1");
    EXPECT_TRUE(engine::GameObject::Find("TessinSDK")) << "the SDK object lives on in the game";
    EXPECT_TRUE(engine::GameObject::Find(engine::AnalyticsClient::OBJECT_NAME));
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), engine::OfflineSocialSdk::ACTIVATION_LOG), 1);
    Frames(1);
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["name"], "level0001");

    PlayLevel("W", "Next");
    EXPECT_EQ(Banner(), "LEVEL 2");
    EXPECT_EQ(SavedLevelNumber(), 2);
}

/// The application opened by a player who has played before.
class ReturningPlayerFlowTest : public StartUpFlowTest {
protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_.path());
        SaveSystem::Reset();
        SaveSystem::Initialize("Profile.bin");
        SaveSystem::SetInt(LevelManager::LEVEL_NUMBER_KEY, 3);
        SaveSystem::SaveToDisk();
        StartUpFlowTest::SetUp();
    }
};

TEST_F(ReturningPlayerFlowTest, ATapEndsTheIntroAndTheGameOpensAtTheSavedLevel) {
    auto& scenes = engine_->scenes();
    Seconds(1);
    EXPECT_EQ(scenes.activeSceneName(), "Publisher");
    TapAt({270, 480});
    Frames(3);
    ASSERT_EQ(scenes.activeSceneName(), "Game") << "the tap should end the intro three seconds early";
    EXPECT_EQ(StateNow(), State::Ready) << "the tap that ended the intro does not start the level";
    EXPECT_EQ(Banner(), "LEVEL 3");
}

TEST_F(StartUpFlowTest, AFirstTimePlayersTapDoesNotShortenTheIntro) {
    Seconds(1);
    TapAt({270, 480});
    Seconds(2.5f);
    EXPECT_EQ(engine_->scenes().activeSceneName(), "Publisher");
}

}  // namespace
