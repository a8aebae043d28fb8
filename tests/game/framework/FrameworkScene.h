#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/framework/LevelManager.h"
#include "game/save/SaveSystem.h"
#include "game/save/TempDirectory.h"

/// A game scene reduced to its flow: the hub, the state machine and the level
/// sequencer, over level templates from a fixture folder, with a fresh data
/// directory and save store. Frames last 1/60 s.
class FrameworkScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    using State = Framework::GameManager::FrameworkState;

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_.path());
        SaveSystem::Reset();
        SaveSystem::Initialize("Profile.bin");
        UseLevels("ThreeLevels");
    }
    void TearDown() override {
        engine_.reset();
        SaveSystem::Reset();
        engine::Application::SetPersistentDataPath(".");
        engine::Debug::SetQuiet(false);
    }

    /// The templates under tests/fixtures/framework/<folder>/Levels.
    static void UseLevels(const std::string& folder) {
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURES_DIR) / "framework" / folder);
    }

    /// Creates the flow objects and runs the first frame (their starts).
    void Boot() {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem<engine::InputSystem>();
        engine_->AddSystem<engine::TweenSystem>();
        auto* flow = engine::GameObject::Create("Framework");
        events = flow->AddComponent<Framework::GameEvents>();
        manager = flow->AddComponent<Framework::GameManager>();
        levels = flow->AddComponent<Framework::LevelManager>();
        Frame();
    }

    /// The next run of the game: only the save file is left.
    void Restart() {
        engine_.reset();  // the quit: the save setup is not in this scene, so flush here
        SaveSystem::SaveToDisk();
        SaveSystem::Reset();
        SaveSystem::Initialize("Profile.bin");
        Boot();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(FRAME);
    }
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / FRAME + 0.5f)); }

    /// A press and a release anywhere on the screen, a frame each.
    void Tap(engine::Vector2 at = {270, 480}) {
        engine::Input::QueuePointerDown(at);
        Frame();
        engine::Input::QueuePointerUp(at);
        Frame();
    }

    /// Tap to play, win, and let the level change as the transition would.
    void WinLevel() {
        Tap();
        events->Win();
        LoadNextLevel();
    }
    void LoadNextLevel() {
        events->LoadingStart();
        events->LoadingEnd();
        events->Init();
        Frame();  // the old level goes at the end of the frame
    }

    /// The name of the level object in the scene, "" when there is none.
    static std::string LevelInScene() {
        auto all = engine::GameObject::FindGameObjectsWithTag(Framework::LevelManager::LEVEL_TAG);
        return all.size() == 1 ? all[0]->name() : all.empty() ? "" : "several";
    }

    TempDirectory dir_;
    std::unique_ptr<engine::Engine> engine_;
    Framework::GameEvents* events = nullptr;
    Framework::GameManager* manager = nullptr;
    Framework::LevelManager* levels = nullptr;
};
