/*
 * Converts a placed rectangle between its own units and screen pixels.
 */
#include "engine/ui/RectPlacement.h"

#include <algorithm>

namespace engine::ui {

bool RectPlacement::ToLocal(Vector2 screen, Vector2& point) const {
    if (scale.x == 0 || scale.y == 0) return false;
    point = {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
    return true;
}

Rect RectPlacement::screenRect() const {
    // A negative scale swaps the corners: local -50 to 50 at origin 100 and scale -1 gives 150 to
    // 50, reordered to 50 to 150.
    Vector2 a = ToScreen(local.min), b = ToScreen(local.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

RectPlacement RectPlacement::Scaled(Vector3 localScale) const {
    RectPlacement p = *this;
    p.scale = {scale.x * localScale.x, scale.y * localScale.y};
    return p;
}

}  // namespace engine::ui
