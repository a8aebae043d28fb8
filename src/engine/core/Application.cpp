/*
 * Picks the platform at compile time, names it, and passes quit and save requests on to the engine
 * or the browser page.
 */
#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr RuntimePlatform BuildPlatform() {
#if defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#elif defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
}  // namespace

// BuildPlatform is constexpr, so this is set before any startup code runs and other static
// initializers may read it.
RuntimePlatform Application::runtimePlatform_ = BuildPlatform();

const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "Linux";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::OSXPlayer: return "macOS";
        case RuntimePlatform::WebGLPlayer: return "WebGL";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "iPhone";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "Unknown";
}

void Application::Quit() {
    // Without an engine the request is dropped.
    if (Engine::exists()) Engine::current().RequestQuit();
}

void Application::CommitPersistentData() {
#ifdef __EMSCRIPTEN__
    // The page mounts the persistent data folder on IndexedDB (web/persistence.js).
    EM_ASM(Module.commitPersistentData(););
#endif
}

}  // namespace engine
