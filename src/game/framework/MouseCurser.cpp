/*
 * Keeps an overlay image on the pointer while it is shown. Showing and hiding use the base class's
 * fades, but a flag of its own changes at once, so the image stops following as soon as a fade-out
 * begins.
 */
#include "game/framework/MouseCurser.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Framework {

MouseCurser::~MouseCurser() {
    // A newer object that has already registered itself in OnCreate stays registered when this one
    // goes.
    if (instance == this) instance = nullptr;
}

void MouseCurser::OnCreate() {
    instance = this;
    HideElement(0);
}

void MouseCurser::ToggleVisibility(float duration) {
    if (isVisible)
        HideElement(duration);
    else
        ShowElement(duration);
}

void MouseCurser::ShowElement(float duration) {
    isVisible = true;
    UIElement::ShowElement(duration);
    // This has to follow the base call, which switches blocksRaycasts on.
    if (auto* group = Group()) group->blocksRaycasts = false;  // the image must never swallow a tap
}

void MouseCurser::HideElement(float duration) {
    isVisible = false;
    UIElement::HideElement(duration);
}

void MouseCurser::OnFrame() {
    if (isVisible) FollowPointer();
}

void MouseCurser::FollowPointer() {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // Move the pivot onto the pointer, in the parent's units.
    engine::Vector3 pointer = engine::Input::mousePosition();
    engine::ui::RectPlacement own = rect->placement();
    engine::Vector3 scale = transform().localScale();
    if (own.scale.x == 0 || own.scale.y == 0) return;
    // Dividing out the local scale leaves the parent's: 3 overall with 1.5 local gives 2, so a gap
    // of 40 moves the anchor by 20.
    float parentScaleX = own.scale.x / scale.x;
    float parentScaleY = own.scale.y / scale.y;
    rect->anchoredPosition += {(pointer.x - own.origin.x) / parentScaleX, (pointer.y - own.origin.y) / parentScaleY};
}

}  // namespace Framework
