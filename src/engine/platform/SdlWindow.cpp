/*
 * Opens an SDL window with a GL context, turns SDL's event queue into the engine's WindowEvents
 * and shows finished frames. Open builds the object and runs Start, which brings up video, the
 * window and the context in that order. When a step fails, the destructor frees just what the
 * earlier steps made. PollEvents is where state changes arrive: new sizes go through RefreshSize,
 * mouse positions through ToPixels, and the minimised and focus flags through SetPaused, which
 * reports changes only.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/GLRenderDevice.h"

namespace engine {

namespace {
// One text for the four places where Start concludes that a window cannot be shown.
constexpr const char* NO_DISPLAY_MESSAGE =
    "No display found: run with --offscreen for frames without a display, or --headless for no rendering.";
}

// `error` and `message` are written on success too, as Error::None and an empty text, so a caller
// may reuse variables from an earlier attempt. Either may be null.
std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, Error* error, std::string* message) {
    std::unique_ptr<SdlWindow> window(new SdlWindow(settings));
    Error e = Error::None;
    std::string m;
    if (!window->Start(settings, &e, &m)) window.reset();
    if (error) *error = e;
    if (message) *message = m;
    return window;
}

bool SdlWindow::Start(const Settings& settings, Error* error, std::string* message) {
    const int width = drawableWidth_, height = height_;
    // Returns false so that a failing step can be written as a single return. It writes through
    // both pointers unchecked, which holds because Open passes its own locals.
    auto fail = [&](Error e, std::string text) {
        *error = e;
        *message = std::move(text);
        return false;
    };
    // Without a display server to talk to, say so before SDL's probing
    // prints complaints of its own.
    auto unset = [](const char* name) {
        // A variable that is set but empty counts as unset.
        const char* v = std::getenv(name);
        return !v || !*v;
    };
#ifndef __EMSCRIPTEN__  // the page is the display
    // All three must be unset: a chosen SDL_VIDEODRIVER may work without either display variable,
    // so SDL then gets its try.
    if (mode_ == WindowMode::Window && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER"))
        return fail(Error::NoDisplay, NO_DISPLAY_MESSAGE);
#else
    (void)unset;
#endif
    // SDL picks its driver inside SDL_InitSubSystem, so this hint has to come before that call.
    if (mode_ == WindowMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as touches; no mouse events copied from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is off as well, so one click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (mode_ == WindowMode::Window) return fail(Error::NoDisplay, NO_DISPLAY_MESSAGE);
        return fail(Error::Failed, std::string("Cannot start SDL video: ") + SDL_GetError());
    }
    // PollEvents returns nothing until this is set.
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to drivers that show nothing.
    if (mode_ == WindowMode::Window && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return fail(Error::NoDisplay, NO_DISPLAY_MESSAGE);

    // Hold the GL library for the whole process, so closing a window does not
    // unload the driver (and the next one need not load it again).
    static const bool glLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLibraryHeld;
#ifdef __EMSCRIPTEN__
    // WebGL2: OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // SDL calls a watch as the event is added to its queue, not when PollEvents drains it, so the
    // listener hears of a leaving page even if no further frame runs. SDL keeps the raw `this`,
    // which the destructor must take back.
    SDL_AddEventWatch(&SdlWindow::WatchPageLeaving, this);
#else
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off-screen first
    // With ALLOW_HIGHDPI the drawable can have more pixels than the window has points, which is
    // why RefreshSize asks for the drawable size and ToPixels scales.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode_ == WindowMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        if (mode_ == WindowMode::Window) return fail(Error::NoDisplay, NO_DISPLAY_MESSAGE);
        return fail(Error::Failed, std::string("Cannot create the window: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(Error::Failed, std::string("Cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The interval belongs to the current context, hence after SDL_GL_MakeCurrent. Offscreen
    // frames never wait for a display, whatever the setting says.
    SDL_GL_SetSwapInterval(settings.vsync && mode_ == WindowMode::Window ? 1 : 0);
    hasGL_ = true;
    // The system may grant another size than the one asked for, so the real one is read before the
    // first frame.
    RefreshSize();
    return true;
}

// The context goes before the window it was made for. The null checks matter because Start can
// stop before either exists.
SdlWindow::~SdlWindow() {
#ifdef __EMSCRIPTEN__
    // Otherwise SDL would go on calling the watch with a pointer to a destroyed window.
    if (videoStarted_) SDL_DelEventWatch(&SdlWindow::WatchPageLeaving, this);
#endif
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL video stays up for the process: shutting it down unloads the GL
    // driver, and a later window would load it afresh.
}

// A size with a zero side is ignored and the last good one stays in force.
void SdlWindow::RefreshSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) SetDrawableSize(w, h);
}

// Scales points to pixels, moves x to the play area's left edge and flips y. With a window of 400
// by 300 points, drawableWidth_ 800, height_ 600 and left_ 100, the point (200, 75) becomes (300,
// 450). Positions left of the play area come out negative, since nothing is clamped.
Vector2 SdlWindow::ToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? float(drawableWidth_) / ww : 1, sy = wh > 0 ? float(height_) / wh : 1;
    return {x * sx - float(left_), float(height_) - y * sy};
}

// Adds an event only when the state changes, so callers may pass the current state as often as
// they like.
void SdlWindow::SetPaused(bool paused, std::vector<WindowEvent>& out) {
    if (paused == paused_) return;
    paused_ = paused;
    WindowEvent e(WindowEvent::Type::Pause);
    e.paused = paused;
    out.push_back(e);
}

// Sets paused_ itself, so when PollEvents later meets the same hidden event SetPaused sees no
// change and adds no Pause event: the listener's call is the only notice. The check of paused_
// also keeps the listener from being called for a game that is already paused.
int SdlWindow::WatchPageLeaving(void* self, SDL_Event* event) {
    auto& window = *static_cast<SdlWindow*>(self);
    const bool leaving = event->type == SDL_APP_TERMINATING ||
                         (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN);
    if (leaving && !window.paused_) {
        window.paused_ = true;
        if (window.leavingListener_) window.leavingListener_();
    }
    // SDL ignores the result of a watch; the event stays in the queue for PollEvents.
    return 0;
}

// Empties SDL's queue in one call and keeps the order of events.
std::vector<WindowEvent> SdlWindow::PollEvents() {
    std::vector<WindowEvent> out;
    if (!videoStarted_) return out;
    using T = WindowEvent::Type;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: out.push_back(WindowEvent(T::Quit)); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, out); break;
            // Coming to the foreground resumes only if the window is neither minimised nor without
            // focus.
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(minimised_ || !focused_, out); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // Comes first so that the event carries the new size.
                        RefreshSize();
                        WindowEvent e(T::Resize);
                        e.width = width_;
                        e.height = height_;
                        out.push_back(e);
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_CLOSE: out.push_back(WindowEvent(T::Quit)); break;
                    default: break;
                }
                // Runs after every window event. Focus loss followed by minimising gives one Pause
                // event, and restoring the window without focus keeps the game paused, because
                // both flags must clear.
                SetPaused(minimised_ || !focused_, out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Only the left button acts as a pointer, and mouse events made from touches are
                // dropped because the finger cases below report those.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                WindowEvent e(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp);
                e.position = ToPixels(float(ev.button.x), float(ev.button.y));
                out.push_back(e);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                WindowEvent e(T::PointerMove);
                e.position = ToPixels(float(ev.motion.x), float(ev.motion.y));
                out.push_back(e);
                break;
            }
            // ToPixels does not fit here, as it expects window points. With drawableWidth_ 800,
            // left_ 100 and height_ 600, a finger at (0.25, 0.25) lands on (100, 450).
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                WindowEvent e(ev.type == SDL_FINGERDOWN ? T::PointerDown
                                                        : ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove);
                // Finger positions are fractions of the window, origin top-left.
                e.position = {ev.tfinger.x * drawableWidth_ - left_, (1 - ev.tfinger.y) * height_};
                // Keeps the low 16 bits of the id and adds one, so a finger's number is never 0:
                // id 0 gives 1, id 2 gives 3.
                e.pointer = 1 + int(ev.tfinger.fingerId & 0xffff);
                e.touch = true;
                out.push_back(e);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key gives one KeyDown and one KeyUp, without the system's repeats between
                // them.
                if (ev.key.repeat) break;
                WindowEvent e(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
                // The name follows the keyboard layout's symbol, not the key's physical place.
                e.key = SDL_GetKeyName(ev.key.keysym.sym);
                out.push_back(e);
                break;
            }
            default: break;
        }
    }
    return out;
}

// While minimised, the 16 ms delay holds the loop to about 60 frames a second.
void SdlWindow::Present() {
    if (!window_ || !context_) return;
    SDL_GL_SwapWindow(window_);
#ifndef __EMSCRIPTEN__  // a hidden page gets no animation frames at all
    // A minimised window's swap does not wait for the display: pace it by hand
    // rather than spin.
    if (minimised_) SDL_Delay(16);
#endif
}

// Without a context this returns null and leaves `error` untouched. The device works in this
// window's context, so it has to be destroyed before the window.
std::unique_ptr<RenderDevice> SdlWindow::CreateRenderDevice(int msaaSamples, bool keepsLastFrame, std::string* error) {
    return context_ ? GLRenderDevice::Create(msaaSamples, keepsLastFrame, error) : nullptr;
}

}  // namespace engine
