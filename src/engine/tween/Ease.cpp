/*
 * Clamps the progress and computes the chosen curve in closed form, keeping no state between
 * calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

float EvaluateEase(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: {
            float u = -2 * t + 2;
            // Both halves meet at 0.5 when t = 0.5. At t = 0.75, u is 0.5 and the result is 1 -
            // 0.125 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - u * u / 2;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = -2 * t + 2;
            return t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2;
        }
        case Ease::OutBack: {
            float u = t - 1;
            // u runs from -1 to 0. At t = 0.5 the result is about 1.088, already past the end, and
            // at t = 1 it is exactly 1.
            return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
        }
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace engine
