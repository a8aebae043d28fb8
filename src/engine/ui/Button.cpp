#include "engine/ui/Button.h"

namespace engine::ui {

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

}  // namespace engine::ui
