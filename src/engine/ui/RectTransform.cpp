/*
 * Computes an element's place on demand from its anchors and its parent's placement, storing no
 * result. PlaceIn does a single step for a known parent, while placement() climbs the transforms
 * first and applies the same step on the way back down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// With a parent spanning -500 to 500, anchors 0 and 0.5, sizeDelta 100 and a centred pivot, the
// anchors lie at -500 and 0, the size is 600 and the pivot sits at -250, so the element spans -550
// to 50 in the parent.
RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
    const Vector2 parentSize = parent.local.size();
    const Vector2 anchorLow = parent.local.min + Vector2::Scale(parentSize, anchorMin);
    const Vector2 anchorHigh = parent.local.min + Vector2::Scale(parentSize, anchorMax);
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vector2 pivotInParent = anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivot) + anchoredPosition;

    RectPlacement p;
    p.local = {-Vector2::Scale(size, pivot), Vector2::Scale(size, Vector2::one() - pivot)};
    p.origin = parent.ToScreen(pivotInParent);
    const Vector3 s = transform().localScale();
    p.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return p;
}

namespace {

RectPlacement PlacementOf(const Transform& t) {
    const GameObject& object = t.gameObject();
    // The climb ends at a root canvas; a nested one falls through and is placed like any other
    // element.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->placement();
    // Outside any canvas, the screen itself in pixels.
    RectPlacement parent = t.parent() ? PlacementOf(*t.parent()) : Canvas::ScreenPlacement(1);
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->PlaceIn(parent);
    return parent.Scaled(t.localScale());
}

}  // namespace

RectPlacement RectTransform::placement() const { return PlacementOf(transform()); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    return placement().ToLocal(screen, local);
}

}  // namespace engine::ui
