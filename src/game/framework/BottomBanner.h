#pragma once

#include "game/framework/UIElement.h"

namespace Framework {

/// A strip at the bottom of the screen, hidden from the start; controls set
/// up on the scene may show it.
class BottomBanner final : public UIElement {
public:
    void OnCreate() override { HideElement(0); }
};

}  // namespace Framework
