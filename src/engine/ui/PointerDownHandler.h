#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A component that wants to know when the pointer goes down on its element
/// (or on anything below it that has no handler of its own). Derive from it
/// besides engine::Component.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
