/*
 * Loads the platform module from the executable's folder on the first lookup, then finds functions
 * in it by name. The outcome of that one attempt is shared by later lookups.
 */
#include "engine/core/PlatformModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine {

namespace {

/// The module beside the running program, opened once; null with the reason.
void* OpenModule(std::string& reason) {
    static std::string failure;
    // The lambda runs once, so a failed load is not retried; its reason stays in failure for later
    // callers.
    static void* module = [] {
        std::error_code ec;
        const auto file = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / PlatformModule::FILE_NAME;
        if (ec) failure = "cannot find the program's own folder: " + ec.message();
        void* opened = ec ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!opened && failure.empty()) failure = dlerror();
        return opened;
    }();
    reason = failure;
    return module;
}

}  // namespace

void* PlatformModule::FindSymbol(const char* name, std::string* error) {
    std::string reason;
    void* module = OpenModule(reason);
    // Without a module dlsym is skipped: on glibc a null handle would search the program's global
    // symbols instead.
    void* symbol = module ? dlsym(module, name) : nullptr;
    if (module && !symbol) reason = std::string("it has no ") + name;
    if (!symbol && error) *error = "The window and sound need " + std::string(FILE_NAME) + " beside the program (" + reason + ")";
    return symbol;
}

}  // namespace engine
