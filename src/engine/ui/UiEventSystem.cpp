/*
 * Turns mouse presses and releases into handler calls and button clicks. A press lays out the
 * overlay, finds the topmost graphic under the pointer and climbs to the nearest object that
 * reacts; that object is remembered and receives the release wherever it happens. A click also
 * needs the release to lead back to the same object.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

bool HasButton(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button && button->isActiveAndEnabled();
}

bool InteractableButton(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button && button->interactable && button->isActiveAndEnabled();
}

// The starting object is tested before its ancestors; a null start gives null, so the result of a
// missed raycast can be passed straight in.
template <class Accepts>
GameObject* FirstUpwards(GameObject* from, Accepts&& accepts) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (accepts(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls through Refs: a handler may destroy or deactivate its neighbours.
template <class Handler, class Call>
void CallHandlers(GameObject& object, Call&& call) {
    // The list is complete before the first call, so a handler that adds or removes components
    // does not disturb the loop over them; whether each one is active is checked just before its
    // turn.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
}

}  // namespace

std::vector<UiEventSystem::TappableButton> UiEventSystem::TappableButtons() {
    CanvasLayout layout;
    std::vector<CanvasElement> elements;
    layout.Collect(elements);
    std::vector<GameObject*> seen;
    std::vector<TappableButton> out;
    for (const CanvasElement& e : elements) {
        if (!e.catchesInput || !e.graphic->raycastTarget) continue;
        GameObject* object = FirstUpwards(&e.graphic->gameObject(), HasButton);
        if (!object || std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        // Marked before the checks below, so a button with several graphics is judged once, even
        // if it is rejected.
        seen.push_back(object);
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect || !InteractableButton(*object)) continue;
        const Rect screen = rect->screenRect();
        // A button counts only when a tap at its centre would reach it; one covered there by a
        // catching graphic outside it is left out.
        if (FirstUpwards(CanvasLayout::Raycast(elements, screen.center()), HasButton) == object)
            out.push_back({object->name(), screen});
    }
    return out;
}

void UiEventSystem::PollInput() {
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!down && !up) return;
    const Vector3 p = Input::mousePosition();
    // When both edges fall in one poll the press goes first, so the release finds its target.
    if (down) Press({p.x, p.y});
    if (up) Release({p.x, p.y});
}

void UiEventSystem::Press(Vector2 position) {
    layout_.Collect(elements_);
    GameObject* hit = CanvasLayout::Raycast(elements_, position);
    GameObject* target = FirstUpwards(hit, [](const GameObject& o) {
        return HasHandler<PointerDownHandler>(o) || HasHandler<PointerUpHandler>(o) || HasButton(o);
    });
    pressed_ = target;
    // A button that is not interactable still takes the press instead of passing it to an
    // ancestor; whether it may click is settled here, before the handlers run.
    pressedInteractable_ = target && InteractableButton(*target);
    if (target)
        CallHandlers<PointerDownHandler>(*target, [&](PointerDownHandler& h) { h.OnPointerDown({position, 0}); });
}

void UiEventSystem::Release(Vector2 position) {
    GameObject* pressed = pressed_.get();
    pressed_ = nullptr;
    if (!pressed) return;
    // What lies under the release is decided before the handlers change anything.
    layout_.Collect(elements_);
    GameObject* over = FirstUpwards(CanvasLayout::Raycast(elements_, position), HasButton);
    CallHandlers<PointerUpHandler>(*pressed, [&](PointerUpHandler& h) { h.OnPointerUp({position, 0}); });
    if (over == pressed && pressedInteractable_) {
        if (Button* button = pressed->GetComponent<Button>()) button->Click();
    }
}

}  // namespace engine::ui
