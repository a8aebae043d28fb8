/*
 * Stores click callbacks and runs them in order.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldReaders.h"

namespace engine::ui {

void Button::Describe(Fields<Button>& f) {
    f.Field("interactable", &Button::interactable);
}

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Iterates over a copy, since a listener changing listeners_ would invalidate the loop's
    // iterators.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

}  // namespace engine::ui
