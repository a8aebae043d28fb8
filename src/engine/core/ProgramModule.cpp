/*
 * Loads modules from the executable's folder by file name and finds functions in them. Each name
 * is tried once and its handle or failure kept in a map, so ProgramModule values naming the same
 * file share one result.
 */
#include "engine/core/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>

namespace engine {

namespace {

struct Opened {
    void* module = nullptr;
    std::string failure;  ///< why it is null
};

/// The module `file` beside the running program, opened once.
const Opened& Open(const std::string& file) {
    static std::map<std::string, Opened> opened;
    auto [at, first] = opened.try_emplace(file);
    Opened& o = at->second;
    // An existing entry is returned as it is, a failed one included. The reference stays valid
    // because std::map does not move its elements when others are added.
    if (!first) return o;
    std::error_code ec;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) {
        o.failure = "cannot find the program's own folder: " + ec.message();
        return o;
    }
    o.module = dlopen((folder / file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!o.module) o.failure = dlerror();
    return o;
}

}  // namespace

void* ProgramModule::FindSymbol(const char* name, std::string* error) const {
    const Opened& o = Open(file);
    // A null module leaves symbol null, and the message below then gives the load failure instead
    // of the missing name.
    void* symbol = o.module ? dlsym(o.module, name) : nullptr;
    if (!symbol && error)
        *error = std::string(purpose) + " need " + file + " beside the program (" +
                 (o.module ? std::string("it has no ") + name : o.failure) + ")";
    return symbol;
}

}  // namespace engine
