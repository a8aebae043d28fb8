#pragma once

#include "engine/render/Window.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// A window of SDL2 with its OpenGL 3.3 context (WebGL2 in the browser), or
/// the hidden one of SDL's offscreen driver.
class SdlWindow : public Window {
public:
    /// The window, or null with `error` and a one-line `message`.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, Error* error, std::string* message);
    ~SdlWindow() override;

    std::vector<WindowEvent> PollEvents() override;
    void Present() override;
    std::unique_ptr<RenderDevice> CreateRenderDevice(int msaaSamples, bool keepsLastFrame, std::string* error) override;

private:
    explicit SdlWindow(const Settings& settings) : Window(settings) {}
    bool Start(const Settings& settings, Error* error, std::string* message);
    void RefreshSize();
    void SetPaused(bool paused, std::vector<WindowEvent>& out);
    /// Window points (origin top-left) to play area pixels (origin bottom-left).
    Vector2 ToPixels(float x, float y) const;
    static int WatchPageLeaving(void* self, SDL_Event* event);

    ::SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool minimised_ = false, focused_ = true, paused_ = false;
};

}  // namespace engine
