#pragma once

namespace engine {
struct WindowEvent;
}

namespace app {

/// Turns the window's pointer and key events into the game's input. The
/// pointer that goes down first (the mouse or a finger) is the primary
/// pointer until it is released; other fingers meanwhile are ignored. Keys
/// the game knows are queued by name. Give the window system a listener
/// that forwards here:
///
///     [input = app::PlatformInput()](const engine::WindowEvent& e) mutable { input.Forward(e); }
class PlatformInput {
public:
    void Forward(const engine::WindowEvent& event);

private:
    int primary_ = -1;  ///< the pointer holding the primary button, -1 when none
};

}  // namespace app
