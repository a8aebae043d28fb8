#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class WindowMode {
    Window,     ///< a desktop window
    Offscreen,  ///< SDL's offscreen driver: real OpenGL frames, no display
    Headless,   ///< no SDL video and no OpenGL at all
};

/// The platform window and its OpenGL 3.3 core context. In headless mode it
/// is a plain size with no events and no GL. The game is played upright: on
/// a screen wider than 9:16 it plays in a centred 9:16 column with black
/// sides, as the page holds it in the browser.
class Window {
public:
    struct Settings {
        WindowMode mode = WindowMode::Window;
        int width = 540;   ///< portrait by default
        int height = 960;
        std::string title = "Runner";
        bool vsync = true;
    };

    enum class Error {
        None,
        NoDisplay,  ///< window mode without a display: suggest --offscreen or --headless
        Failed,     ///< SDL or OpenGL could not start
    };

    /// The window, or null with `error` and a one-line `message`.
    static std::unique_ptr<Window> Open(const Settings& settings, Error* error, std::string* message);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowMode mode() const { return mode_; }
    bool hasGL() const { return context_ != nullptr; }
    /// The play area in pixels (the whole drawable, or its portrait column);
    /// follows resizes. Pointer positions are given in it.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Where the play area stands in the drawable: its left edge and the
    /// drawable's whole width, in pixels.
    int left() const { return left_; }
    int drawableWidth() const { return drawableWidth_; }

    /// Takes the platform's events since the last call. Pause events are sent
    /// only when the paused state changes.
    std::vector<WindowEvent> PollEvents();
    /// Called at once, outside any frame, when the page is hidden or closed:
    /// in the browser no frame may follow to read it from PollEvents. The
    /// paused state it sets keeps PollEvents from saying it again.
    void OnPageLeaving(std::function<void()> listener) { leavingListener_ = std::move(listener); }
    /// Shows the frame just drawn (swaps buffers; waits for vsync when on).
    void Present();

private:
    Window() = default;
    bool Start(const Settings& settings, Error* error, std::string* message);
    void RefreshSize();
    void SetDrawableSize(int width, int height);
    void SetPaused(bool paused, std::vector<WindowEvent>& out);
    /// Window points (origin top-left) to play area pixels (origin bottom-left).
    Vector2 ToPixels(float x, float y) const;
    static int WatchPageLeaving(void* self, SDL_Event* event);

    WindowMode mode_ = WindowMode::Headless;
    ::SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    int width_ = 0, height_ = 0, left_ = 0, drawableWidth_ = 0;
    bool minimised_ = false, focused_ = true, paused_ = false;
    std::function<void()> leavingListener_;
};

}  // namespace engine
