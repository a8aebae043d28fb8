#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Framework {

/// A piece of the overlay that fades in and out through the fade group on
/// its object. Fades run on real time, so they also move while the game's
/// time stands still, and take the part of `duration` that is still to go:
/// a half-visible element fades out in half the time.
class UIElement : public engine::Component {
public:
    /// Fades out (at once for a duration of 0 or less) and stops catching the pointer.
    virtual void HideElement(float duration);
    /// Fades in (at once for a duration of 0 or less) and catches the pointer.
    virtual void ShowElement(float duration);

protected:
    engine::ui::CanvasGroup* Group() const;

private:
    void FadeTo(float alpha, float duration);
};

}  // namespace Framework
