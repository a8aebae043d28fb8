/*
 * Opens the platform's window and works out the play area inside it. Open and DataFolder reach the
 * platform through two functions, linked directly in the browser and looked up by name in the
 * platform module elsewhere. The base class itself serves as the headless window, which is created
 * without that lookup.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProgramModule.h"

#ifdef __EMSCRIPTEN__
// The page links the platform in.
extern "C" engine::Window::OpenFunction RunnerOpenWindow;
extern "C" engine::Window::DataFolderFunction RunnerDataFolder;
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
Window::OpenFunction* PlatformOpen(std::string*) { return &RunnerOpenWindow; }
Window::DataFolderFunction* PlatformDataFolder(std::string*) { return &RunnerDataFolder; }
#else
Window::OpenFunction* PlatformOpen(std::string* error) {
    return PLATFORM_MODULE.Find<Window::OpenFunction>("RunnerOpenWindow", error);
}
Window::DataFolderFunction* PlatformDataFolder(std::string* error) {
    return PLATFORM_MODULE.Find<Window::DataFolderFunction>("RunnerDataFolder", error);
}
#endif

}  // namespace

Window::Window(const Settings& settings) : mode_(settings.mode) {
    SetDrawableSize(settings.width > 0 ? settings.width : 540, settings.height > 0 ? settings.height : 960);
}

void Window::SetDrawableSize(int width, int height) {
    drawableWidth_ = width;
    height_ = height;
#ifdef __EMSCRIPTEN__
    width_ = width;  // the page already holds the canvas to its column
#else
    // At 1920 x 1080 the column is 607.5 wide, rounded to 608, and `left_` becomes 656. A drawable
    // narrower than 9:16 keeps its full width and `left_` is 0.
    width_ = std::min(width, static_cast<int>(std::lround(height * 9.0 / 16)));
#endif
    left_ = (width - width_) / 2;
}

std::unique_ptr<Window> Window::Open(const Settings& settings, Error* error, std::string* message) {
    Error e = Error::None;
    std::string m;
    std::unique_ptr<Window> window;
    if (settings.mode == WindowMode::Headless)
        window.reset(new Window(settings));
    else if (auto* open = PlatformOpen(&m))
        window.reset(open(settings, &e, &m));
    else
        e = Error::Failed;
    if (error) *error = e;
    if (message) *message = m;
    return window;
}

std::filesystem::path Window::DataFolder(const char* organisation, const char* game, std::string* error) {
    std::filesystem::path folder;
    auto* find = PlatformDataFolder(error);
    // A failed call yields an empty path even if it had already written to `folder`.
    return find && find(organisation, game, &folder, error) ? folder : std::filesystem::path();
}

std::unique_ptr<RenderDevice> Window::CreateRenderDevice(int, bool, std::string*) { return nullptr; }

}  // namespace engine
