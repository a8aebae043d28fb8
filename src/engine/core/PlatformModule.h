#pragma once

#include <string>

namespace engine {

/// The desktop's window, OpenGL and sound output come with SDL2 and some
/// sixty libraries under it, which take longer to load than a short headless
/// run takes to play. They live in a module beside the executable
/// ("runner-platform.so"), loaded the first time a run asks for a window or
/// a sound device; a headless run never loads it. (The browser build links
/// everything into the page and has no modules.)
class PlatformModule {
public:
    static constexpr const char* FILE_NAME = "runner-platform.so";

    /// The module's function `name`, loading the module on first use; null
    /// with a one-line reason in `error` when the module or the function is
    /// missing.
    template <class Function>
    static Function* Find(const char* name, std::string* error) {
        return reinterpret_cast<Function*>(FindSymbol(name, error));
    }

private:
    static void* FindSymbol(const char* name, std::string* error);
};

}  // namespace engine
