#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "game/framework/GameConfig.h"

namespace Framework {

/// Owns the game-wide state: ready, playing, won, failed, paused or loading.
/// Its handlers on the event hub are the only writers of the state; the
/// hub's guards decide which events get through. It also asks for 60 frames
/// a second, reports the start of play to the publisher, raises Init on the
/// application's first frame and turns the first tap of a level into
/// StartPlaying. The end of a level writes the save store out, so a crash
/// or a kill later loses no level played.
class GameManager final : public engine::Component {
public:
    enum class FrameworkState : int32_t { Ready = 0, Playing = 1, Win = 2, Fail = 3, Pause = 4, Loading = 5 };

    static constexpr int TARGET_FRAME_RATE = 60;

    /// The state machine of the running scene; set at creation, null once it is gone.
    static inline GameManager* instance = nullptr;

    FrameworkState State() const { return state_; }

    GameConfig config;

    /// The platform this build is made for: the phone build's, whatever runs it.
    static engine::RuntimePlatform Platform() { return engine::RuntimePlatform::Android; }

    static const char* StateName(FrameworkState state);

    ~GameManager() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnWin() { EndLevel(FrameworkState::Win); }
    void OnFail() { EndLevel(FrameworkState::Fail); }
    void EndLevel(FrameworkState result);
    engine::Routine SaveWhenTheFrameEnds();
    void OnLoadingStart() { state_ = FrameworkState::Loading; }
    void OnLoadingEnd() { state_ = FrameworkState::Ready; }
    void OnPause() { state_ = FrameworkState::Pause; }
    void OnResume() { state_ = FrameworkState::Playing; }

    FrameworkState state_ = FrameworkState::Ready;
};

}  // namespace Framework
