#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace engine {

/// Reads the window's events at the start of each frame. It keeps the
/// screen size in step with the window, sends the application-pause
/// notification on minimise, focus loss or a hidden page (true; for the
/// page at once, outside the frame) and on return (false),
/// asks the engine to stop when the window closes, and hands pointer and
/// key events to the input listener.
class WindowSystem : public EngineSystem {
public:
    using InputListener = std::function<void(const WindowEvent&)>;

    WindowSystem(Engine& engine, Window& window, InputListener listener);
    ~WindowSystem() override;
    void PollInput() override;

private:
    Engine& engine_;
    Window& window_;
    InputListener listener_;
};

}  // namespace engine
