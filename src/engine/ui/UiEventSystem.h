#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasLayout.h"

namespace engine::ui {

/// Hands the primary pointer's presses and releases to the overlay, in the
/// input step (add it after the InputSystem). A press goes to the topmost
/// graphic under the pointer that catches it, and from there up to the
/// first object with a pointer handler or a button: its pointer-down
/// handlers run. The release goes to that same object's pointer-up handlers
/// wherever it happens, and clicks its button if it happens over the same
/// object and the button was interactable at both ends.
class UiEventSystem final : public EngineSystem {
public:
    void PollInput() override;

    /// A button a tap in the middle of its rectangle would click now.
    struct TappableButton {
        std::string name;  ///< its object's
        Rect rect;         ///< screen pixels, origin bottom-left
    };
    /// Every such button, in drawing order: active and interactable, and
    /// not covered there by anything that catches the pointer first.
    static std::vector<TappableButton> TappableButtons();

private:
    void Press(Vector2 position);
    void Release(Vector2 position);

    CanvasLayout layout_;
    std::vector<CanvasElement> elements_;
    Ref<GameObject> pressed_;
    bool pressedInteractable_ = false;
};

}  // namespace engine::ui
