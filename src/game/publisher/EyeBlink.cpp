/*
 * Turns elapsed time into a height scale. OnStart records the full height and shuts the eye; each
 * frame then adds its duration to the total, and OpennessAt turns that into a share of the full
 * height.
 */
#include "game/publisher/EyeBlink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Karvel::TessinSDK::Internal::Intro {

void EyeBlink::Describe(engine::Fields<EyeBlink>& f) {
    f.Field("openDuration", &EyeBlink::openDuration)
        .Field("blinkDuration", &EyeBlink::blinkDuration)
        .Field("blinkInterval", &EyeBlink::blinkInterval);
}

namespace {
constexpr float SHUT = 0.08f;  // a shut eye still shows the line of its lid
}

float EyeBlink::OpennessAt(float t) const {
    if (t < openDuration) return std::clamp(t / openDuration, 0.0f, 1.0f);
    if (blinkDuration <= 0 || blinkInterval < 0) return 1;
    // With the default durations a cycle lasts 1.26 s. At t = 1.36 the phase is 1.18, u is 0.5 and
    // the eye is shut.
    float phase = std::fmod(t - openDuration, blinkInterval + blinkDuration);
    if (phase < blinkInterval) return 1;
    float u = (phase - blinkInterval) / blinkDuration;  // 0 open, 0.5 shut, 1 open again
    return std::abs(1 - 2 * u);
}

void EyeBlink::OnStart() {
    // Must be read before the eye is shut, or the squashed height would count as the full one.
    openHeight = transform().localScale().y;
    SetOpenness(0);
}

void EyeBlink::OnFrame() {
    elapsed += engine::Time::deltaTime();
    SetOpenness(OpennessAt(elapsed));
}

void EyeBlink::SetOpenness(float openness) {
    engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x, openHeight * std::max(SHUT, openness), s.z});
}

}  // namespace Karvel::TessinSDK::Internal::Intro
