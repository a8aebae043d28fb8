// What the platform module gives the engine (see engine/core/ProgramModule.h): plain C
// names, found by the program when it loads the module, and linked straight
// into the browser's page.
#include <SDL.h>

#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlWindow.h"

using engine::AudioDevice;
using engine::Window;

extern "C" Window* RunnerOpenWindow(const Window::Settings& settings, Window::Error* error, std::string* message) {
    return engine::SdlWindow::Open(settings, error, message).release();
}

extern "C" bool RunnerDataFolder(const char* organisation, const char* game, std::filesystem::path* folder,
                                 std::string* error) {
    char* path = SDL_GetPrefPath(organisation, game);
    if (!path) {
        if (error) *error = SDL_GetError();
        return false;
    }
    *folder = path;
    SDL_free(path);
    return true;
}

extern "C" AudioDevice* RunnerOpenAudioDevice(int sampleRate, std::string* error) {
    return engine::SdlAudioDevice::Open(sampleRate, error).release();
}
