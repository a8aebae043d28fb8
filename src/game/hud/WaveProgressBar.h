#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui

/// How far through its waves the level is: a bar under the banner, filled
/// by the waves the spawner has sent of all it will send, with the count
/// beside it ("3/10"). Shown while the level is played or paused.
class WaveProgressBar final : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> count;
};
