#include "game/framework/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/framework/GameEvents.h"
#include "game/publisher/TessinSDK.h"
#include "game/save/SaveSystem.h"

namespace Framework {

using Karvel::TessinSDK::TessinSDK;

const char* GameManager::StateName(FrameworkState state) {
    switch (state) {
        case FrameworkState::Ready: return "Ready";
        case FrameworkState::Playing: return "Playing";
        case FrameworkState::Win: return "Win";
        case FrameworkState::Fail: return "Fail";
        case FrameworkState::Pause: return "Pause";
        case FrameworkState::Loading: return "Loading";
    }
    return "Unknown";
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::OnCreate() {
    instance = this;
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    state_ = FrameworkState::Ready;
    // Always level 1: the saved level is read later, by the level sequencer.
    TessinSDK::TrackLevelEvents(TessinSDK::LevelEvents::Start, 1);
}

void GameManager::OnStart() {
    auto* hub = GameEvents::instance;
    if (!hub) return;
    auto& events = *hub;
    events.OnWin.Subscribe(this, &GameManager::OnWin);
    events.OnFail.Subscribe(this, &GameManager::OnFail);
    events.OnLoadingStart.Subscribe(this, &GameManager::OnLoadingStart);
    events.OnLoadingEnd.Subscribe(this, &GameManager::OnLoadingEnd);
    events.OnPause.Subscribe(this, &GameManager::OnPause);
    events.OnResume.Subscribe(this, &GameManager::OnResume);
}

void GameManager::EndLevel(FrameworkState result) {
    state_ = result;
    StartRoutine(SaveWhenTheFrameEnds());
}

// The other handlers of the result (the next level, the difficulty) store
// their values during this frame, in no fixed order: the file is written once
// they all have, beside the game, so the result's frame does not wait on the disk.
engine::Routine GameManager::SaveWhenTheFrameEnds() {
    co_await engine::EndOfFrame();
    SaveSystem::SaveInBackground();
}

void GameManager::OnFrame() {
    auto* events = GameEvents::instance;
    if (events && engine::Time::frameCount() == 1) events->Init();
    if (state_ == FrameworkState::Ready && engine::Input::GetMouseButtonDown(0)) {
        // Raised first, so that its subscribers still see Ready.
        if (events) events->StartPlaying();
        state_ = FrameworkState::Playing;
    }
}

}  // namespace Framework
