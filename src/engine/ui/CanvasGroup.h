#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine::ui {

/// Fades a UI element and everything below it: alphas of nested groups
/// multiply. While `blocksRaycasts` is false nothing in the group catches
/// the pointer, so taps go through to what lies beneath (whatever the alpha).
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace engine::ui
