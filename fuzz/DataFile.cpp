// The data-file loader against any text, taken as a template, a level or a
// scene of the game's own resources, and as its build settings: it must refuse
// what it cannot use with one line, and what it takes must build and run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/runner/CommandLine.h"
#include "app/runner/Modules.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "game/save/SaveSystem.h"

namespace fs = std::filesystem;

namespace {
fs::path root;

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A copy of the game's resources, with the fuzzed file beside its own.
    root = fs::temp_directory_path() / ("fuzz-data-file-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(FUZZ_RESOURCES_DIR, root / "resources", fs::copy_options::recursive);
    std::atexit([] { fs::remove_all(root); });  // gone at the end of a run; a crash leaves it to look at
    fs::create_directories(root / "resources" / "Fuzz");
    fs::create_directories(root / "data");
    engine::Debug::SetQuiet(true);
    engine::Application::SetPersistentDataPath(root / "data");
    engine::Screen::SetSize(540, 960);
    app::RegisterAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path resources = root / "resources";
    Write(resources / "Fuzz" / "Input.json", data, size);
    Write(resources / "BuildSettings.json", data, size);
    // The game's own files stay loaded from one input to the next; only the fuzzed one is read again.
    static const bool rooted = (engine::Resources::SetRoot(resources), true);
    (void)rooted;
    engine::Resources::Forget("Fuzz/Input");
    engine::Random::InitState(1);
    SaveSystem::Reset();

    engine::Engine engine;
    app::Options options;
    options.mode = app::DisplayMode::Headless;
    app::AddSystems(engine, options);
    std::string error;
    if (!engine.scenes().LoadBuildSettings(error) && error.empty()) __builtin_trap();

    const engine::Template* t = engine::Resources::Load("Fuzz/Input");
    if (!t) {
        if (engine::Resources::lastError().empty()) __builtin_trap();
        return 0;
    }
    if (t->isScene())
        t->InstantiateAll();
    else
        t->Instantiate();
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60);
    return 0;
}
