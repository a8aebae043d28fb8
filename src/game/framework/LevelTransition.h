#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Framework {

/// Closes the screen, lets the level be replaced unseen and opens it again:
/// the "Circle" shrinks to nothing while the four panels under "Shades" slide
/// in to the middle, then all go back. LoadingStart is raised when the screen
/// is closed (0.4 s), LoadingEnd and Init when it starts to open (0.6 s); it
/// is fully open at 1.0 s. Runs on scaled time. A "Fade" image over it all,
/// if there is one, darkens as the panels close and clears as they open, so
/// the last of the old screen goes out whole instead of as a clipped scrap;
/// when the scene opens it starts dark and clears, on real time.
class LevelTransition final : public engine::Component {
public:
    /// The transition of the running scene; set at creation, null once it is gone.
    static inline LevelTransition* instance = nullptr;

    void StartLevelTransition();

    ~LevelTransition() override;
    void OnCreate() override;
    void OnStart() override;

private:
    static constexpr float FIRST_PHASE_DURATION = 0.4f;   // closing
    static constexpr float SECOND_PHASE_DURATION = 0.2f;  // closed
    static constexpr float THIRD_PHASE_DURATION = 0.4f;   // opening
    static constexpr float OPEN_CIRCLE_SIZE = 4500;
    static constexpr float OPEN_SHADE_OFFSET = 2075;
    static constexpr float CLOSED_SHADE_OFFSET = 1000;
    static constexpr float SCENE_FADE_IN_DURATION = 0.6f;  // real time
    static constexpr float FADE_SHARE_OF_CLOSING = 0.5f;

    void OnClosed();
    void Open();
    bool HasParts() const;

    engine::Ref<engine::ui::RectTransform> circle;
    engine::Ref<engine::ui::RectTransform> topShade;
    engine::Ref<engine::ui::RectTransform> bottomShade;
    engine::Ref<engine::ui::RectTransform> leftShade;
    engine::Ref<engine::ui::RectTransform> rightShade;
    engine::Ref<engine::ui::Image> fade;
    float timer_ = 0;
};

}  // namespace Framework
