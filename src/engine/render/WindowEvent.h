#pragma once

#include <string>

#include "engine/core/Vector2.h"

namespace engine {

/// What the platform reported since the last poll, in window pixels with
/// the origin at the bottom-left.
struct WindowEvent {
    enum class Type {
        PointerDown,  ///< a mouse button or a finger went down
        PointerUp,
        PointerMove,
        KeyDown,  ///< `key` holds the key's name ("R", "Return", "5", "Escape")
        KeyUp,
        Resize,  ///< `width` x `height` is the new drawable size
        Pause,   ///< `paused`: true when minimised or unfocused, false when back
        Quit,    ///< the window was closed
    };

    explicit WindowEvent(Type t) : type(t) {}

    Type type;
    Vector2 position;
    /// 0 for the mouse, 1 + the finger's index for touches.
    int pointer = 0;
    bool touch = false;
    std::string key;
    int width = 0, height = 0;
    bool paused = false;
};

}  // namespace engine
