#pragma once

#include <cstdint>

namespace engine {

/// Easing curves of a tween. Each maps progress t in [0, 1] to the eased
/// fraction of the way, 0 at t = 0 and 1 at t = 1.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,  ///< overshoots by the classic 1.70158 and settles
};

/// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction at progress t (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace engine
