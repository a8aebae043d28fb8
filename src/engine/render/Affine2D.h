#pragma once

#include "engine/core/Vector2.h"

namespace engine {

/// Maps a canvas element's local coordinates to window pixels:
/// p' = origin + x * axisX + y * axisY (scale and rotation of the element).
struct Affine2D {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 operator()(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

}  // namespace engine
