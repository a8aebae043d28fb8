#pragma once

#include <string>

namespace engine {

/// A shared module built beside the program and loaded the first time a run
/// needs it. The desktop's window, OpenGL and sound output come with SDL2 and
/// some sixty libraries under it, the simulator's charts with cairo and its
/// own twenty: loading them takes longer than a short headless run takes to
/// play, so they live in modules a headless run never loads. (The browser
/// build links everything into the page and has no modules.)
struct ProgramModule {
    const char* file;     ///< its file name, beside the program
    const char* purpose;  ///< what needs it, for the message when it is missing

    /// The module's function `name`, loading the module on first use; null
    /// with a one-line reason in `error` when the module or the function is
    /// missing.
    template <class Function>
    Function* Find(const char* name, std::string* error) const {
        return reinterpret_cast<Function*>(FindSymbol(name, error));
    }

private:
    void* FindSymbol(const char* name, std::string* error) const;
};

/// The window, its OpenGL drawing and the sound output (SDL2, libepoxy).
inline constexpr ProgramModule PLATFORM_MODULE{"runner-platform.so", "The window and sound"};

}  // namespace engine
