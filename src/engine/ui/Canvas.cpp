/*
 * Works out how a canvas maps to the screen and which canvases are roots, in drawing order by
 * sortingOrder. Each canvas joins the all_ list in OnCreate and leaves it when destroyed;
 * RootCanvases filters and sorts that list afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"

namespace engine::ui {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("fitReference", &Canvas::fitReference)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The logarithms and divisions below need positive sizes.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float logWidth = std::log2(w / referenceResolution.x);
    const float logHeight = std::log2(h / referenceResolution.y);
    // Blending logarithms makes doubling and halving cancel out. With a 1000x500 reference on a
    // 2000x500 screen and a match of 0.5, the logs 1 and 0 give 2^0.5, about 1.41; fitReference
    // then lowers it to 1.
    const float matched = std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
    if (!fitReference) return matched;
    return std::min({matched, w / referenceResolution.x, h / referenceResolution.y});
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

RectPlacement Canvas::ScreenPlacement(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) pixelsPerUnit = 1;
    const Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vector2 half = pixels / (2 * pixelsPerUnit);
    RectPlacement p;
    // The rectangle is centred on the origin: 1920x1080 pixels at 100 per unit span -9.6 to 9.6 by
    // -5.4 to 5.4.
    p.local = {-half, half};
    p.origin = pixels * 0.5f;
    p.scale = {pixelsPerUnit, pixelsPerUnit};
    return p;
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : all_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // A stable sort keeps canvases of equal order in the order they registered.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::OnCreate() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

// Runs from both OnDestroy and the destructor; a second call finds nothing to erase.
void Canvas::Unregister() { std::erase(all_, this); }
void Canvas::OnDestroy() { Unregister(); }
Canvas::~Canvas() { Unregister(); }

}  // namespace engine::ui
