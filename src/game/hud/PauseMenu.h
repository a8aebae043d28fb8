#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/UIElement.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine::ui

/// The pause panel and its button. While a level is played, the button in
/// the top corner (the sibling "PauseButton") pauses it: the game enters
/// its Pause state, game time stands still, and this panel comes up with
/// "Resume", the sound on or off, the music's and the effects' volumes
/// ("Music/MusicDown", "Music/MusicUp", "Effects/EffectsDown", "Effects/EffectsUp") and the camera
/// shake on or off ("Shake"). The game also pauses itself when its window
/// loses the focus or its page is hidden. Every setting is kept in the save
/// at once; "Resume" gives play back its time.
class PauseMenu final : public Framework::UIElement {
public:
    static constexpr float FADE_DURATION = 0.15f;  ///< seconds of real time

    /// Pauses a level being played; does nothing in any other state.
    void Pause();
    /// Gives a paused level its time back.
    void Resume();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    void Wire(const char* path, std::function<void()> onClick);
    void SetLabel(const char* path, const std::string& text);
    void RefreshLabels();
    void OnInit();

    engine::Ref<engine::ui::CanvasGroup> pauseButton;
    float timeScaleBeforePause = 1;  ///< 0 when the cards were up
};
