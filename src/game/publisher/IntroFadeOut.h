#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Karvel::TessinSDK::Internal::Intro {

/// Darkens the intro to black over its last moments, so it hands over to
/// the game (which opens from black) without a cut. On an image over the
/// whole intro; it starts when the intro is switched on.
class IntroFadeOut final : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.5f;

    void OnStart() override;

private:
    engine::Routine FadeOut();
};

}  // namespace Karvel::TessinSDK::Internal::Intro
