#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Slider;
}  // namespace engine::ui

/// The XP bar that hangs on the screen just behind the walking character
/// and fills towards the next level. Shown when play starts, hidden when
/// the level ends or the player dies, emptied at every Init. Near the
/// corridor's edges it stops short of the screen's sides, so the bar and
/// the level label under it stay whole on screen.
class LevelUpSlider final : public engine::Component {
public:
    /// How far behind the player's feet (along -z) the bar is pinned.
    static constexpr float PLAYER_BACK_OFFSET = 2.3f;
    /// Canvas units kept clear between the bar (or its label) and a screen side.
    static constexpr float SCREEN_EDGE_MARGIN = 16;

    /// The bar of the running scene; set at creation.
    static inline LevelUpSlider* instance = nullptr;

    /// The fill, 0 to 1 (the slider keeps it within its range).
    void UpdateValue(float value);
    void SetAlpha(float alpha);

    ~LevelUpSlider() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnInit() { UpdateValue(0); }
    void OnStartPlaying() { SetAlpha(1); }
    void OnLevelOver() { SetAlpha(0); }

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Canvas> canvas;
    float halfWidth = 0;  ///< of the wider of the bar and its label, canvas units
};
