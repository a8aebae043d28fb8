#pragma once

#include "game/framework/UIElement.h"

namespace Framework {

/// An on-screen pointer image that follows the pointer while it is shown.
/// It never catches the pointer itself, shown or hidden.
class MouseCurser final : public UIElement {
public:
    /// The pointer image of the running scene; set at creation, null once it is gone.
    static inline MouseCurser* instance = nullptr;

    bool IsVisible() const { return isVisible; }
    void ToggleVisibility(float duration);

    void HideElement(float duration) override;
    void ShowElement(float duration) override;

    ~MouseCurser() override;
    void OnCreate() override;
    void OnFrame() override;

private:
    void FollowPointer();

    bool isVisible = false;
};

}  // namespace Framework
