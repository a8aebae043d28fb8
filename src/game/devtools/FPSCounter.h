#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

/// Shows the frames per second in the text label on its own object ("FPS: 60"),
/// refreshed twice a second. The first refresh counts every frame since the
/// application started, so it reads high when the counter comes late.
class FPSCounter final : public engine::Component {
public:
    static constexpr float REFRESH_RATE = 0.5f;  ///< seconds between refreshes

    void OnCreate() override;
    void OnFrame() override;

private:
    float timer = 0;
    float lastFrameCount = 0;  ///< the frame count at the last refresh
    engine::Ref<engine::ui::Text> textLabel;
};
