/*
 * Flattens the canvas trees into one list in paint order, which serves both drawing and hit
 * testing. Walk passes placement, alpha and pointer catching down by value, so one branch cannot
 * affect its siblings. CollectDrawItems runs its own Collect and then drops what would not show,
 * while Raycast reads the unfiltered elements, so a fully faded graphic can still be hit.
 */
#include "engine/ui/CanvasLayout.h"

#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

void Walk(const Transform& t, const RectPlacement& placement, float alpha, bool catches,
          std::vector<CanvasElement>& out) {
    const GameObject& object = t.gameObject();
    // Groups are read before any graphic is added, so they apply whatever the component order. Two
    // nested alphas of 0.5 give 0.25, and once catching is off no deeper group restores it.
    for (const auto& c : object.components())
        if (auto* group = ComponentCast<CanvasGroup>(c.get()); group && group->enabled()) {
            alpha *= group->alpha;
            catches = catches && group->blocksRaycasts;
        }
    const Rect rect = placement.screenRect();
    for (const auto& c : object.components())
        if (auto* graphic = ComponentCast<Graphic>(c.get()); graphic && graphic->enabled())
            out.push_back({graphic, rect, std::abs(placement.scale.y), alpha, catches});
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform& child = *t.GetChild(i);
        // Skipping here leaves out the whole subtree.
        if (!child.gameObject().activeSelf()) continue;
        const auto* childRect = child.gameObject().GetComponent<RectTransform>();
        // Without a RectTransform only the child's local scale is applied; its local position is
        // not used.
        Walk(child, childRect ? childRect->PlaceIn(placement) : placement.Scaled(child.localScale()), alpha, catches,
             out);
    }
}

}  // namespace

void CanvasLayout::Collect(std::vector<CanvasElement>& out) {
    out.clear();
    Canvas::RootCanvases(canvases_);
    for (Canvas* canvas : canvases_) Walk(canvas->transform(), canvas->placement(), 1, true, out);
}

void CanvasLayout::CollectDrawItems(std::vector<CanvasDrawItem>& out) {
    out.clear();
    Collect(elements_);
    for (const CanvasElement& e : elements_) {
        CanvasDrawItem item;
        item.rect = e.screenRect;
        item.color = e.graphic->color;
        if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
            // Only images need an area; a text with an empty rectangle is still drawn.
            if (e.screenRect.width() <= 0 || e.screenRect.height() <= 0) continue;
            item.kind = CanvasDrawItem::Kind::Image;
            item.shape = image->sprite.shape;
            item.color = item.color * image->sprite.tint;
        } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
            if (text->text.empty() || text->fontSize <= 0) continue;
            item.kind = CanvasDrawItem::Kind::Text;
            item.text = text->text;
            item.alignment = text->alignment;
            item.fontSize = text->fontSize * e.pixelsPerUnit;  // grows with the canvas and any scale above
        } else {
            continue;
        }
        item.color.a *= e.groupAlpha;
        // Tested last, once tint and group alpha are both multiplied in.
        if (item.color.a <= 0) continue;
        out.push_back(item);
    }
}

GameObject* CanvasLayout::Raycast(const std::vector<CanvasElement>& elements, Vector2 screenPoint) {
    // Walks backwards, so the first match is the one painted last.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->catchesInput && it->graphic->raycastTarget && it->screenRect.Contains(screenPoint))
            return &it->graphic->gameObject();
    return nullptr;
}

}  // namespace engine::ui
