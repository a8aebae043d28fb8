/*
 * Builds tweens from a getter and a setter over one field of a component, and returns the tweener
 * so that the caller can go on configuring it. The component is passed twice because its two roles
 * differ: as owner it guards the raw pointers held by the lambdas, and as target it is what a kill
 * by object matches.
 */
#include "engine/ui/UiTween.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The setters capture the raw component: the tween checks that its owner
// (that component) still exists before every apply.

Tweener UiTween::Fade(CanvasGroup& group, float to, float duration) {
    return Tween::To(&group, [g = &group] { return g->alpha; }, [g = &group](float a) { g->alpha = a; }, to, duration)
        .SetTarget(&group);
}

Tweener UiTween::Fade(Graphic& graphic, float to, float duration) {
    // Reads and writes the one channel in place, so red, green and blue changed elsewhere during
    // the fade are kept.
    return Tween::To(&graphic, [g = &graphic] { return g->color.a; }, [g = &graphic](float a) { g->color.a = a; }, to,
                     duration)
        .SetTarget(&graphic);
}

Tweener UiTween::GraphicColor(Graphic& graphic, Color to, float duration) {
    // Replaces the whole colour, alpha included: if a Fade runs on the same graphic, both write
    // alpha and the later write in a frame wins.
    return Tween::To(&graphic, [g = &graphic] { return g->color; }, [g = &graphic](Color c) { g->color = c; }, to,
                     duration)
        .SetTarget(&graphic);
}

Tweener UiTween::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return Tween::To(&rect, [r = &rect] { return r->anchoredPosition; },
                     [r = &rect](Vector2 p) { r->anchoredPosition = p; }, to, duration)
        .SetTarget(&rect);
}

Tweener UiTween::SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return Tween::To(&rect, [r = &rect] { return r->sizeDelta; }, [r = &rect](Vector2 s) { r->sizeDelta = s; }, to,
                     duration)
        .SetTarget(&rect);
}

Tweener UiTween::FontSize(Text& text, float to, float duration) {
    return Tween::To(&text, [t = &text] { return t->fontSize; }, [t = &text](float s) { t->fontSize = s; }, to,
                     duration)
        .SetTarget(&text);
}

}  // namespace engine::ui
