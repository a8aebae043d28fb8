#pragma once

#include "game/framework/UIElement.h"

namespace Framework {

/// "Tap to play": shown whenever a level is (re)initialised, hidden by the
/// first tap of the level.
class StartPrompt final : public UIElement {
public:
    static constexpr float FADE_DURATION = 0.2f;

    void OnStart() override;

private:
    void OnStartPlaying() { HideElement(FADE_DURATION); }
    void OnInit() { ShowElement(FADE_DURATION); }
};

}  // namespace Framework
