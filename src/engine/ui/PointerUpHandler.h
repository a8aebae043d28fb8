#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A component told when the pointer that went down on its element is
/// released, wherever that happens. Derive from it besides engine::Component.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
