/*
 * Passes window events on to the engine, the screen size and the input listener, while page
 * leaving goes through a callback that reaches the engine without waiting for PollInput.
 */
#include "engine/render/WindowSystem.h"

#include "engine/core/Screen.h"

namespace engine {

WindowSystem::WindowSystem(Engine& engine, Window& window, InputListener listener)
    : engine_(engine), window_(window), listener_(std::move(listener)) {
    Screen::SetSize(window_.width(), window_.height());
    window_.OnPageLeaving([&engine] { engine.SendApplicationPause(true); });
}

// The callback refers to the engine, so it must not outlive this system; the window must therefore
// still exist here.
WindowSystem::~WindowSystem() { window_.OnPageLeaving(nullptr); }

void WindowSystem::PollInput() {
    for (const WindowEvent& e : window_.PollEvents()) {
        switch (e.type) {
            case WindowEvent::Type::Resize: Screen::SetSize(e.width, e.height); break;
            case WindowEvent::Type::Pause: engine_.SendApplicationPause(e.paused); break;
            case WindowEvent::Type::Quit: engine_.RequestQuit(); break;
            default:
                if (listener_) listener_(e);
                break;
        }
    }
}

}  // namespace engine
