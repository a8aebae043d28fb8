#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/WindowEvent.h"

namespace engine {

enum class WindowMode {
    Window,     ///< a desktop window
    Offscreen,  ///< SDL's offscreen driver: real OpenGL frames, no display
    Headless,   ///< no SDL video and no OpenGL at all
};

/// The platform window and its OpenGL 3.3 context. In headless mode it is a
/// plain size with no events and no GL, and the platform's libraries are
/// never loaded (see ProgramModule). The game is played upright: on a
/// screen wider than 9:16 it plays in a centred 9:16 column with black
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
    /// The platform's folder for this game's own files (made if missing), or
    /// empty with the reason.
    static std::filesystem::path DataFolder(const char* organisation, const char* game, std::string* error);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowMode mode() const { return mode_; }
    bool hasGL() const { return hasGL_; }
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
    virtual std::vector<WindowEvent> PollEvents() { return {}; }
    /// Called at once, outside any frame, when the page is hidden or closed:
    /// in the browser no frame may follow to read it from PollEvents. The
    /// paused state it sets keeps PollEvents from saying it again.
    void OnPageLeaving(std::function<void()> listener) { leavingListener_ = std::move(listener); }
    /// Shows the frame just drawn (swaps buffers; waits for vsync when on).
    virtual void Present() {}
    /// What draws into this window's GL context; null without one, or with
    /// the reason when the context lacks what it needs.
    virtual std::unique_ptr<RenderDevice> CreateRenderDevice(int msaaSamples, bool keepsLastFrame, std::string* error);

    /// The platform's side of Open and DataFolder (in the platform module).
    using OpenFunction = Window*(const Settings& settings, Error* error, std::string* message);
    using DataFolderFunction = bool(const char* organisation, const char* game, std::filesystem::path* folder,
                                    std::string* error);

protected:
    explicit Window(const Settings& settings);
    /// Sets the drawable's size and the play area within it.
    void SetDrawableSize(int width, int height);

    WindowMode mode_;
    bool hasGL_ = false;
    int width_ = 0, height_ = 0, left_ = 0, drawableWidth_ = 0;
    std::function<void()> leavingListener_;
};

}  // namespace engine
