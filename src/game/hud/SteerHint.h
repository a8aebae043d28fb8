#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "game/framework/UIElement.h"

namespace engine::ui {
class RectTransform;
}

/// Teaches the one control there is: on the first level, once play starts,
/// a finger ("Finger") swings left and right over "DRAG TO STEER" until the
/// player first drags sideways; then it fades for good.
class SteerHint final : public Framework::UIElement {
public:
    static constexpr float SWING = 160;          ///< canvas units either way
    static constexpr float SWING_SPEED = 2.6f;   ///< radians a second of real time
    static constexpr float DRAG_PIXELS = 12;     ///< sideways on the screen that count as a drag
    static constexpr float FADE_DURATION = 0.3f;

    bool IsShown() const { return showing; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnStartPlaying();
    void OnLevelOver();

    engine::Ref<engine::ui::RectTransform> finger;
    std::optional<float> pressX;  ///< where the finger held down went down
    bool showing = false;
    bool steered = false;  ///< for the rest of the run
};
