#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

/// The player's level label ("Level 3"), which pops when a level is gained.
/// Shows level 1 again after every Init.
class PlayerLevelText final : public engine::Component {
public:
    /// The label of the running scene; set at creation.
    static inline PlayerLevelText* instance = nullptr;

    void UpdateLevel(int level);
    /// The new level, then a pop to 1.8 times the size and back.
    void UpdateLevelWithEffect(int level);

    ~PlayerLevelText() override;
    void OnCreate() override;
    void OnStart() override;

private:
    void OnInit() { UpdateLevel(1); }

    engine::Ref<engine::ui::Text> text;
};
