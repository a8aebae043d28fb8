/*
 * Fades an element through its canvas group's alpha. Raycast blocking switches at once instead of
 * at the end of the fade, so an element still fading out already lets taps through. Without a
 * canvas group the calls do nothing.
 */
#include "game/framework/UIElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

namespace Framework {

engine::ui::CanvasGroup* UIElement::Group() const { return gameObject().GetComponent<engine::ui::CanvasGroup>(); }

void UIElement::FadeTo(float alpha, float duration) {
    auto* group = Group();
    if (!group) return;
    if (duration > 0) {
        // Two fades on one group would both write its alpha, so the old one ends first.
        engine::Tween::Kill(group);
        float distance = std::fabs(alpha - group->alpha);
        engine::ui::UiTween::Fade(*group, alpha, distance * duration).SetUnscaledTime();
    } else {
        // A fade already running is left alone.
        group->alpha = alpha;
    }
}

void UIElement::HideElement(float duration) {
    FadeTo(0, duration);
    if (auto* group = Group()) group->blocksRaycasts = false;
}

void UIElement::ShowElement(float duration) {
    FadeTo(1, duration);
    if (auto* group = Group()) group->blocksRaycasts = true;
}

}  // namespace Framework
