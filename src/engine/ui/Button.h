#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine::ui {

/// Something to tap. A click is a press and a release of the pointer on the
/// button (or anything below it that lets the pointer reach it) while it is
/// interactable; the click runs the listeners in the order they were added.
class Button final : public Component {
public:
    bool interactable = true;

    static void Describe(Fields<Button>& f);

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Runs the listeners, if the button is interactable and active. A
    /// listener may add or remove listeners: the click runs those it began with.
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::ui
