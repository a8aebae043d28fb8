#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {

/// The rectangle of a UI element, laid out in its parent's rectangle (the
/// canvas at the top). The anchors are fractions of the parent's rectangle;
/// with both at one point `sizeDelta` is the element's size, with them apart
/// it is what the size adds to the stretch between them. The pivot (a
/// fraction of the element's own rectangle) sits at the anchors' reference
/// point moved by `anchoredPosition`. The object's local scale (of its
/// transform) scales the element and its children about the pivot.
///
/// Layout is worked out whenever it is asked for, so a change of the screen
/// size or of any value shows at once.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    static void Describe(Fields<RectTransform>& f);

    /// The element's rectangle around its pivot, in its own units.
    Rect rect() const { return placement().local; }
    /// The element's rectangle in screen pixels, origin bottom-left.
    Rect screenRect() const { return placement().screenRect(); }
    /// A screen point in this rectangle's own units, relative to its pivot
    /// (how a pointer position becomes a place on the canvas). False when the
    /// element is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const { return screenRect().Contains(screen); }

    /// Where the element sits, worked out through its parents.
    RectPlacement placement() const;
    /// Where the element sits inside a parent placed at `parent`.
    RectPlacement PlaceIn(const RectPlacement& parent) const;
};

}  // namespace engine::ui
