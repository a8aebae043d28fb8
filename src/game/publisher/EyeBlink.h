#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Karvel::TessinSDK::Internal::Intro {

/// The eye of the publisher's logo: once switched on it opens, then blinks
/// now and then, by squashing its object's height.
class EyeBlink final : public engine::Component {
public:
    float openDuration = 0.18f;  ///< seconds the first opening takes
    float blinkDuration = 0.16f; ///< seconds one blink (close and open) takes
    float blinkInterval = 1.1f;  ///< seconds between blinks

    static void Describe(engine::Fields<EyeBlink>& f);

    /// How far the eye is open `elapsed` seconds after it was switched on: 1 open, 0 shut.
    float OpennessAt(float elapsed) const;

    void OnStart() override;
    void OnFrame() override;

private:
    void SetOpenness(float openness);

    float openHeight = 1;
    float elapsed = 0;
};

}  // namespace Karvel::TessinSDK::Internal::Intro
