/*
 * Runs the game from parsed options to an exit code. Run prepares the folders and seed, loads any
 * input script and font, opens the window, builds the engine with its systems and input sources,
 * and loads the first scene. It then runs frames until a limit or a quit request, folding each
 * into a state hash and noting finished levels. Recordings, the screenshot and the report are
 * written last, while engine and window still exist. Failures during setup return at once; later
 * ones mostly just set the exit code.
 */
#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/LevelResults.h"
#include "app/Modules.h"
#include "app/PlatformInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StateHash.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Fonts.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "game/enemies/EnemyReport.h"
#include "game/framework/GameReport.h"
#include "game/player/PlayerReport.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The step for offscreen runs too, not just headless ones: 60 frames make one game second.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// SDL hands over ownership of the string, so it is copied into the path before SDL_free. When SDL
// has no folder to offer, "data" under the working directory is used.
fs::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Karvel", "RunnerShooter")) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    return fs::current_path() / "data";
}

// Looks beside the executable, then one folder up: for /opt/game/bin/runner that is
// /opt/game/bin/resources, then /opt/game/resources. A folder counts only if it holds
// BuildSettings.json. If neither does, or the /proc link cannot be read, the path fixed at build
// time is used.
fs::path DefaultResourcesDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"})
            if (fs::is_regular_file(candidate / "BuildSettings.json")) return candidate;
    }
    return SOURCE_RESOURCES_DIR;
}

void WriteReport(const fs::path& file, const nlohmann::json& report) {
    std::ofstream out(file);
    out << report.dump(2) << "\n";
    // A failed open leaves the stream in a failed state, so this one check covers opening as well
    // as writing.
    if (!out) engine::Debug::LogError("Cannot write the report to " + file.string());
}

/// Points the engine at the data and resources folders and seeds it; false
/// (with one line said) when the data folder cannot be made.
bool PrepareEnvironment(const Options& options) {
    fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
    std::error_code ec;
    // A folder that already exists is no error. This comes before the log file is set, because
    // that file lies inside the folder.
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "runner: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
        return false;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Debug::SetLogFile(dataDir / "log.txt");
    engine::Resources::SetRoot(options.resourcesDir.empty() ? DefaultResourcesDir() : fs::path(options.resourcesDir));
    // Without --seed the generator still starts from 0, so such runs share one seed, while the
    // application is told that none was given.
    engine::Random::InitState(options.seedGiven ? options.seed : 0);
    engine::Application::SetSeed(options.seedGiven ? std::optional<uint32_t>(options.seed) : std::nullopt);
    engine::Application::SetPlatform(options.mode == DisplayMode::Headless    ? "Headless"
                                     : options.mode == DisplayMode::Offscreen ? "Offscreen"
                                                                              : "Desktop");
    return true;
}

/// What the game's parts tell about the running game.
nlohmann::json GameFields() {
    // LevelResults calls this as well, so a level's row and the final report draw on the same
    // fields.
    nlohmann::json fields = nlohmann::json::object();
    Framework::GameReport::AddFields(fields);
    PlayerReport::AddFields(fields);
    EnemyReport::AddFields(fields);
    return fields;
}

/// The summary written by --report: the run, the renderer, the levels played
/// and the game's state.
nlohmann::json BuildReport(long frames, double wallSeconds, const engine::SceneManager& scenes,
                           const engine::RenderStats& stats, const engine::StateHash& hash,
                           const LevelResults& levels, const engine::AudioSystem& audio) {
    // Mixed frames are divided by the sample rate as a double, which keeps fractions of a second.
    const engine::MixerStats& sound = audio.mixer().stats();
    nlohmann::json report = {{"frames", frames},
                             {"gameSeconds", engine::Time::time()},
                             {"wallSeconds", wallSeconds},
                             {"scene", scenes.activeSceneName()},
                             {"stateHash", hash.hex()},
                             {"levels", levels.rows()},
                             {"drawCalls", {{"lastFrame", stats.lastDrawCalls},
                                            {"maxFrame", stats.maxDrawCalls},
                                            {"framesDrawn", stats.framesDrawn}}},
                             {"audio", {{"seconds", static_cast<double>(sound.framesMixed) / engine::AudioMixer::kSampleRate},
                                        {"starts", sound.starts},
                                        {"limited", sound.limited},
                                        {"stolen", sound.stolen},
                                        {"peak", sound.peak},
                                        {"device", audio.playsOnDevice()}}}};
    // A game field with the same name as a key above replaces it.
    report.update(GameFields());
    return report;
}

}  // namespace

int Run(const Options& options) {
    // Taken before any setup, so wallSeconds includes loading as well as play.
    auto wallStart = std::chrono::steady_clock::now();

    if (!PrepareEnvironment(options)) return 1;

    std::unique_ptr<engine::ScriptedInput> script;
    // A copy, because a script may supply the limit; an explicit --frames always wins over the
    // script's length.
    long frameLimit = options.frames;
    if (!options.inputFile.empty()) {
        std::string error;
        script = engine::ScriptedInput::Load(options.inputFile, error);
        if (!script) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
        // A recording replays as long as the run it was made from.
        if (frameLimit < 0 && script->frames() > 0) frameLimit = static_cast<long>(script->frames());
    }

    if (!options.fontFile.empty()) {
        std::string error;
        if (!engine::Fonts::UseFile(options.fontFile, &error)) {
            std::cerr << "runner: " << error << "\n";
            return 2;
        }
    }
    // A headless run draws nothing, so the request is refused before any frame is run rather than
    // at the end.
    if (!options.screenshotFile.empty() && options.mode == DisplayMode::Headless) {
        std::cerr << "runner: --screenshot needs frames: use --offscreen or a window\n";
        return 2;
    }
    // The window outlives the engine: the renderer's GL objects go first.
    engine::Window::Settings windowSettings;
    windowSettings.mode = options.mode == DisplayMode::Headless    ? engine::WindowMode::Headless
                          : options.mode == DisplayMode::Offscreen ? engine::WindowMode::Offscreen
                                                                   : engine::WindowMode::Window;
    std::string windowError;
    auto window = engine::Window::Open(windowSettings, nullptr, &windowError);
    if (!window) {
        std::cerr << "runner: " << windowError << "\n";
        return 2;
    }

    RegisterAllComponents();
    engine::Engine engine;
    // The handler owns its PlatformInput and is mutable, so that object lives on from one event to
    // the next.
    if (window->hasGL())
        engine.AddSystem<engine::WindowSystem>(
            engine, *window, [input = PlatformInput()](const engine::WindowEvent& e) mutable { input.Forward(e); });
    AddSystems(engine, options);
    auto& render = engine.AddSystem<engine::RenderSystem>(window.get());
    // The pointer is dereferenced at once, so the audio system must be registered by this point.
    auto& audio = *engine.GetSystem<engine::AudioSystem>();
    if (!options.audioOutFile.empty()) {
        std::string error;
        auto wav = engine::WavWriter::Create(options.audioOutFile, engine::AudioMixer::kSampleRate, &error);
        if (!wav) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
        audio.RecordTo(std::move(wav));
    }
    auto* input = engine.GetSystem<engine::InputSystem>();
    // Ownership passes to the input system and script is null from here on, which is why its frame
    // count was read earlier.
    if (script) input->AddSource(std::move(script));
    if (!options.autopilot.empty())
        input->AddSource(std::make_unique<Autopilot>(AutopilotPolicy::Named(options.autopilot, options.seed)));
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.recordFile.empty()) recorder = std::make_unique<engine::InputRecorder>();

    auto& scenes = engine.scenes();
    std::string error;
    if (!scenes.LoadBuildSettings(error)) {
        std::cerr << "runner: " << error << "\n";
        return 1;
    }
    // An empty build order gives an empty name, which the next check turns into an error.
    std::string first = options.scene.empty() ? (scenes.sceneCount() ? scenes.buildOrder()[0] : "") : options.scene;
    if (first.empty() || !scenes.LoadNow(first)) {
        if (first.empty()) std::cerr << "runner: the build order lists no scene\n";
        return 1;
    }

    // The window runs on real time; offscreen and headless runs on a virtual
    // clock, so they repeat exactly.
    engine::FramePacer pacer;
    // Only a window paces itself by the clock; the other modes take the fixed step.
    const bool realTime = options.mode == DisplayMode::Window;
    engine::StateHash hash;
    LevelResults levels(GameFields);
    long frames = 0;
    // A negative limit means no limit, and a frame limit of 0 runs no frame at all. Conditions are
    // tested between frames, so the frame that completes the last wanted level is run, hashed and
    // counted in full.
    while (!engine.quitRequested() && (frameLimit < 0 || frames < frameLimit) &&
           (options.levels < 0 || static_cast<long>(levels.count()) < options.levels)) {
        engine.RunFrame(realTime ? pacer.Tick(engine::Application::targetFrameRate()) : kHeadlessFrameTime);
        ++frames;
        // Folded after every frame, so the reported hash depends on the whole run and not just its
        // final state.
        hash.Fold(engine.scene());
        levels.Observe();
    }
    // Sent before the outputs are written, so the report shows the game as it is after quit
    // handling.
    engine.SendApplicationQuit();

    int exitCode = 0;
    // A failure here sets the exit code without returning, so the remaining outputs still get
    // their turn.
    if (std::string error; !audio.FinishRecording(&error)) {
        std::cerr << "runner: " << error << "\n";
        exitCode = 1;
    }
    if (recorder) {
        std::string error;
        // Stores the number of frames actually run, which a replay uses as its limit when --frames
        // is absent.
        if (!recorder->Write(options.recordFile, static_cast<uint64_t>(frames), error)) {
            std::cerr << "runner: " << error << "\n";
            exitCode = 1;
        }
    }
    if (!options.screenshotFile.empty()) {
        std::string error;
        if (!render.WriteLastFrame(options.screenshotFile, &error)) {
            std::cerr << "runner: cannot write the screenshot " << options.screenshotFile << ": " << error << "\n";
            exitCode = 1;
        }
    }

    if (!options.reportFile.empty()) {
        // Measured after the other outputs, so their writing time counts but the report's own does
        // not.
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        WriteReport(options.reportFile, BuildReport(frames, wall, scenes, render.stats(), hash, levels, audio));
    }
    return exitCode;
}

}  // namespace app
