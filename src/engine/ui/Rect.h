#pragma once

#include "engine/core/Vector2.h"

namespace engine::ui {

/// An axis-aligned rectangle from its lower-left to its upper-right corner.
struct Rect {
    Vector2 min, max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    /// Edges included; an empty or inverted rectangle contains nothing.
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
