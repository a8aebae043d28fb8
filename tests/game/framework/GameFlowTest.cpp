#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Modules.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameManager.h"
#include "game/framework/LevelChangeButton.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"
#include "game/save/SaveSystem.h"
#include "game/save/TempDirectory.h"

namespace {

using Framework::GameManager;
using Framework::LevelManager;
using State = GameManager::FrameworkState;

/// The game scene from the game's own data, booted headless the way the
/// runner boots it, and played with scripted input.
class GameFlowTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_.path());
        engine::Application::SetPlatform("Headless");
        engine::Resources::SetRoot(TEST_RESOURCES_DIR);
        engine::Random::InitState(0);
        SaveSystem::Reset();
        app::RegisterAllComponents();
        engine_ = std::make_unique<engine::Engine>();
        app::Options options;
        options.mode = app::DisplayMode::Headless;
        app::AddSystems(*engine_, options);
        std::string error;
        ASSERT_TRUE(engine_->scenes().LoadBuildSettings(error)) << error;
        ASSERT_EQ(engine_->scenes().buildOrder().front(), "Game");
        ASSERT_TRUE(engine_->scenes().LoadNow("Game"));
    }
    void TearDown() override {
        engine_.reset();
        SaveSystem::Reset();
        engine::Application::SetPersistentDataPath(".");
        engine::Debug::SetQuiet(false);
    }

    /// Plays events written as the script format does, `frame` counted from now.
    void Play(const std::string& events) {
        std::string error;
        auto script = engine::ScriptedInput::Parse("{\"events\": [" + events + "]}", "flow", error);
        ASSERT_TRUE(script) << error;
        engine_->GetSystem<engine::InputSystem>()->AddSource(std::move(script));
    }
    static std::string At(int framesFromNow) {
        return "\"frame\": " + std::to_string(engine::Time::frameCount() + static_cast<uint64_t>(framesFromNow));
    }
    void TapAt(engine::Vector2 p) {
        std::string where = ", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y);
        Play("{" + At(1) + ", \"pointer\": \"down\"" + where + "}, {" + At(2) + ", \"pointer\": \"up\"}");
        Frames(2);
    }
    void Key(const char* key) {
        Play("{" + At(1) + ", \"key\": \"" + key + "\"}");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(FRAME);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    /// Where a player taps the result button: the middle of its rectangle on the screen.
    static engine::Vector2 ResultButton() {
        auto* button = engine::GameObject::Find("LevelChangeButton");
        return button->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static std::string Label() {
        return engine::GameObject::Find("LevelChangeButton")->GetComponent<Framework::LevelChangeButton>()->Label();
    }
    static std::string Banner() { return Framework::LevelNumber::instance->BannerText(); }
    static State StateNow() { return GameManager::instance->State(); }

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

    TempDirectory dir_;
    std::unique_ptr<engine::Engine> engine_;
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

TEST_F(GameFlowTest, TheRunnersExitSavesTheProgressAndReportsTheGame) {
    // A win and the tap on Next (at the middle of the button on the default
    // 540 x 960 screen), then the runner stops after its frames and exits.
    const auto play = dir_.path() / "play.json";
    std::ofstream(play) << R"({"events": [
        {"frame": 10, "pointer": "down", "x": 270, "y": 700}, {"frame": 11, "pointer": "up"},
        {"frame": 20, "key": "W"},
        {"frame": 150, "pointer": "down", "x": 270, "y": 160}, {"frame": 151, "pointer": "up"}]})";
    const auto data = dir_.path() / "data";
    const auto report = dir_.path() / "report.json";
    std::string command = std::string("'") + RUNNER_PATH + "' --headless --frames 300 --data-dir '" + data.string() +
                          "' --input '" + play.string() + "' --report '" + report.string() + "' 2>/dev/null";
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

}  // namespace
