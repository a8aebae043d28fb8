#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// Where a UI element sits on the screen: its rectangle around its pivot in
/// its own units, and the map from those units to screen pixels (origin
/// bottom-left). UI elements do not rotate, so the map is a scale per axis
/// and the pixel position of the pivot.
struct RectPlacement {
    Rect local;
    Vector2 origin;          ///< pixel position of the pivot, local (0, 0)
    Vector2 scale{1, 1};     ///< pixels per local unit

    Vector2 ToScreen(Vector2 point) const { return origin + Vector2::Scale(scale, point); }
    /// False when the element is scaled to nothing on an axis.
    bool ToLocal(Vector2 screen, Vector2& point) const;
    /// The rectangle in pixels, corners ordered even under a mirroring scale.
    Rect screenRect() const;
    /// The same place with a further local scale about the pivot (an object
    /// without a rectangle of its own fills its parent's).
    RectPlacement Scaled(Vector3 localScale) const;
};

}  // namespace engine::ui
