#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// One raw event from a source of input (the platform, a script, the
/// autopilot). Positions are in screen pixels with the origin bottom-left.
struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown };

    Type type = Type::PointerMove;
    Vector2 position;
    int button = 0;  ///< 0 primary (left mouse button, first finger), 1 right, 2 middle
    KeyCode key = KeyCode::A;
};

}  // namespace engine
