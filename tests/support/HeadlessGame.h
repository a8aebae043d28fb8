#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/runner/Modules.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/framework/GameManager.h"
#include "game/save/SaveSystem.h"
#include "game/save/TempDirectory.h"

/// The game scene from the game's own data, booted headless the way the
/// runner boots it (a 540 x 960 screen, a fixed seed, its data in a
/// temporary directory) and played with scripted input. A fixture may boot
/// another scene of the build order instead, as the publisher scene that
/// opens the application.
class HeadlessGame : public ::testing::Test {
protected:
    using State = Framework::GameManager::FrameworkState;
    static constexpr float FRAME = 1.0f / 60;

    explicit HeadlessGame(uint32_t seed = 0, std::string scene = "Game") : seed_(seed), scene_(std::move(scene)) {}

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_.path());
        engine::Application::SetPlatform("Headless");
        engine::Resources::SetRoot(TEST_RESOURCES_DIR);
        engine::Screen::SetSize(screenWidth_, screenHeight_);
        engine::Random::InitState(seed_);
        SaveSystem::Reset();
        app::RegisterAllComponents();
        engine_ = std::make_unique<engine::Engine>();
        app::Options options;
        options.mode = app::DisplayMode::Headless;
        app::AddSystems(*engine_, options);
        std::string error;
        ASSERT_TRUE(engine_->scenes().LoadBuildSettings(error)) << error;
        ASSERT_TRUE(engine_->scenes().LoadNow(scene_));
    }
    void TearDown() override {
        engine_.reset();
        SaveSystem::Reset();
        engine::Application::SetPersistentDataPath(".");
        engine::Debug::SetQuiet(false);
    }

    /// Plays events written as the script format does.
    void Play(const std::string& events) {
        std::string error;
        auto script = engine::ScriptedInput::Parse("{\"events\": [" + events + "]}", "test", error);
        ASSERT_TRUE(script) << error;
        engine_->GetSystem<engine::InputSystem>()->AddSource(std::move(script));
    }
    /// The "frame" key of an event that many frames from now.
    static std::string At(int framesFromNow) {
        return "\"frame\": " + std::to_string(engine::Time::frameCount() + static_cast<uint64_t>(framesFromNow));
    }
    /// A press on the next frame and the release on the one after, at a screen point.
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
    static State StateNow() { return Framework::GameManager::instance->State(); }

    TempDirectory dir_;
    std::unique_ptr<engine::Engine> engine_;
    int screenWidth_ = 540, screenHeight_ = 960;  ///< set before SetUp for another screen shape

private:
    uint32_t seed_;
    std::string scene_;
};
