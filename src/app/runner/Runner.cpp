/*
 * Boots one run of the game, drives it a frame at a time and tells how it ended. Start builds a
 * runner and calls Boot, which settles the data folder, seed and overrides before it opens the
 * window, adds the systems and loads the first scene. Frame asks StopReason whether to go on, runs
 * one engine step, then updates the counters, hash and level results that the next StopReason and
 * the report read. Finish comes after the last frame: it sends the quit notification first and
 * writes the requested files afterwards.
 */
#include "app/runner/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/runner/DataCheck.h"
#include "app/runner/LevelResults.h"
#include "app/runner/Modules.h"
#include "app/runner/PlatformInput.h"
#include "app/runner/QuitSignals.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/DirectoryLock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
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
#include "game/framework/Level.h"
#include "game/hud/HudReport.h"
#include "game/hud/SaveWarning.h"
#include "game/player/PlayerReport.h"
#include "game/progression/ProgressionReport.h"
#include "game/save/SaveSystem.h"
#include "game/weapons/WeaponsReport.h"

namespace app {

namespace fs = std::filesystem;

namespace {

/// The recording and the log of the sound, where they are asked for; false
/// with the reason when one cannot be written.
bool OpenSoundFiles(const Options& o, engine::AudioSystem& audio, std::string& error) {
    // The two files are independent, and an empty name skips its file. Ownership of an opened file
    // moves to the audio system, which is why Finish later closes the recording through that
    // system.
    if (!o.audioOutFile.empty()) {
        auto wav = engine::WavWriter::Create(o.audioOutFile, engine::AudioMixer::kSampleRate, &error);
        if (!wav) return false;
        audio.RecordTo(std::move(wav));
    }
    if (!o.audioLogFile.empty()) {
        auto log = engine::AudioLog::Create(o.audioLogFile, &error);
        if (!log) return false;
        audio.LogTo(std::move(log));
    }
    return true;
}

// The step of offscreen and headless runs, in seconds: 600 frames advance the engine by about 10
// seconds, however long they take to compute.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Falls back to a "data" folder under the working directory when the platform names no folder.
fs::path DefaultDataDir() {
    fs::path folder = engine::Window::DataFolder("Karvel", "RunnerShooter", nullptr);
    return folder.empty() ? fs::current_path() / "data" : folder;
}


// A failure is printed and returned rather than thrown; Finish turns it into exit code 1.
bool WriteReport(const fs::path& file, const nlohmann::json& report) {
    std::string error;
    if (engine::AtomicFile::Write(file, report.dump(2) + "\n", error)) return true;
    std::cerr << "runner: cannot write the report " << file.string() << ": " << error << "\n";
    return false;
}

/// The first scene: the named one, which must be of the build order, or the
/// first of it. Empty, with one line said, when there is none.
std::string FirstScene(const Options& options, const engine::SceneManager& scenes) {
    // Without --scene the first entry of the build order is used. Boot tells the two empty results
    // apart by whether a scene was named.
    if (options.scene.empty()) {
        if (scenes.sceneCount() == 0) std::cerr << "runner: the build order lists no scene\n";
        return scenes.sceneCount() ? scenes.buildOrder()[0] : "";
    }
    if (scenes.IndexOf(options.scene) >= 0) return options.scene;
    std::string names;
    // The separator depends on whether a name is there already, so A and B come out as "A, B" with
    // no comma in front.
    for (const auto& name : scenes.buildOrder()) names += (names.empty() ? "" : ", ") + name;
    std::cerr << "runner: --scene '" << options.scene << "' is not a scene of the build order (" << names << ")\n";
    return "";
}

/// A data file that failed to load during the run (a level, a scene) has
/// said its line; the game cannot go on without it.
bool BrokenData() { return !engine::Resources::lastError().empty(); }

/// A fresh folder for a headless run's save and log; empty (with one line
/// said) when none can be made.
fs::path MakeScratchDataDir() {
    std::error_code ec;
    // mkdtemp replaces the six X characters in place, so the string must be writable, and
    // afterwards it holds the path of the folder that was made.
    std::string pattern = (fs::temp_directory_path(ec) / "runner-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        std::cerr << "runner: cannot create a temporary data directory: " << std::strerror(errno) << "\n";
        return {};
    }
    return pattern;
}

/// Makes the data folder and keeps it for this game alone: a second copy on
/// it plays only without saving (--no-save). 0, or the exit code with one line said.
int ClaimDataDir(const Options& options, const fs::path& dataDir, std::unique_ptr<engine::DirectoryLock>& lock) {
    std::error_code ec;
    // A folder that exists already is no error here.
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "runner: cannot create the data directory " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    // The folder is made even for such a run because the log goes there. No lock is taken, so it
    // can share the folder with a running game, and writing is switched off before any scene
    // loads.
    if (options.noSave) {
        SaveSystem::DisableWriting();
        return 0;
    }
    // Take has three outcomes: a lock, which the runner holds until it is destroyed; no lock with
    // busy set, which ends the boot with code 2; and no lock for another reason, which is printed
    // and lets the game go on.
    bool busy = false;
    std::string error;
    lock = engine::DirectoryLock::Take(dataDir, busy, error);
    if (busy) {
        std::cerr << "runner: " << error << "; close it first, or play without saving with --no-save\n";
        return 2;
    }
    // A folder that cannot even hold the lock cannot hold the save either: the
    // game plays and says so when it saves.
    if (!lock) std::cerr << "runner: " << error << "\n";
    return 0;
}

/// Points the engine at the data and resources folders and seeds it.
void PrepareEnvironment(const Options& options, const fs::path& dataDir) {
    // Has to come before the overrides and the build settings are loaded, because this sets the
    // root that resources are read from.
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Debug::SetLogFile(dataDir / "log.txt");
    engine::Resources::SetRoot(options.resourcesDir.empty() ? DefaultResourcesDir() : fs::path(options.resourcesDir));
    // Without a seed the generator still starts from 0, while the application is told that no seed
    // was given. Code that asks can so tell a missing seed from a seed of 0.
    engine::Random::InitState(options.seedGiven ? options.seed : 0);
    engine::Application::SetSeed(options.seedGiven ? std::optional<uint32_t>(options.seed) : std::nullopt);
#ifdef __EMSCRIPTEN__
    constexpr const char* windowPlatform = "Browser";
#else
    constexpr const char* windowPlatform = "Desktop";
#endif
    engine::Application::SetPlatform(options.mode == DisplayMode::Headless    ? "Headless"
                                     : options.mode == DisplayMode::Offscreen ? "Offscreen"
                                                                              : windowPlatform);
}

/// What the game's parts tell about the running game.
nlohmann::json GameFields() {
    // The parts share one flat object, so their field names have to differ from one another.
    nlohmann::json fields = nlohmann::json::object();
    Framework::GameReport::AddFields(fields);
    PlayerReport::AddFields(fields);
    EnemyReport::AddFields(fields);
    WeaponsReport::AddFields(fields);
    ProgressionReport::AddFields(fields);
    HudReport::AddFields(fields);
    return fields;
}

/// The summary written by --report: the run, the renderer, the levels played
/// and the game's state.
nlohmann::json BuildReport(long frames, double wallSeconds, const engine::SceneManager& scenes,
                           const engine::RenderStats& stats, const engine::StateHash* hash,
                           const LevelResults& levels, const engine::AudioSystem& audio) {
    const engine::MixerStats& sound = audio.mixer().stats();
    // The cast to double keeps fractions of a second: one and a half times kSampleRate mixed
    // frames give 1.5, where integer division would give 1.
    nlohmann::json report = {{"frames", frames},
                             {"gameSeconds", engine::Time::time()},
                             {"wallSeconds", wallSeconds},
                             {"scene", scenes.activeSceneName()},
                             {"levels", levels.rows()},
                             {"drawCalls", {{"lastFrame", stats.lastDrawCalls},
                                            {"maxFrame", stats.maxDrawCalls},
                                            {"framesDrawn", stats.framesDrawn},
                                            {"sceneScale", stats.sceneScale}}},
                             {"audio", {{"seconds", static_cast<double>(sound.framesMixed) / engine::AudioMixer::kSampleRate},
                                        {"starts", sound.starts},
                                        {"limited", sound.limited},
                                        {"stolen", sound.stolen},
                                        {"peak", audio.master().peak()},
                                        {"device", audio.playsOnDevice()}}}};
    // The key is absent when the run was not hashed, rather than present with an empty value.
    if (hash) report["stateHash"] = hash->hex();
    // update replaces keys that exist already, so a game field named like one of the fields above
    // would overwrite it.
    report.update(GameFields());
    return report;
}

}  // namespace

// Finds the folder from the place of the running program, read from Linux's /proc. For
// /opt/game/bin/run it tries /opt/game/bin/resources, then /opt/game/resources, and accepts a
// folder only if it holds BuildSettings.json. If the link cannot be read or neither folder fits,
// the path set at build time is returned unchecked.
fs::path DefaultResourcesDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"})
            if (fs::is_regular_file(candidate / "BuildSettings.json", ec)) return candidate;
    }
    return SOURCE_RESOURCES_DIR;
}

std::unique_ptr<Runner> Runner::Start(const Options& options, int& exitCode, AutopilotMaker autopilot) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<Runner> runner(new Runner(options, std::move(autopilot)));
    exitCode = runner->Boot();
    // Dropping a half-booted runner runs its destructor, which also removes a scratch folder made
    // before the failure.
    if (exitCode != 0) runner.reset();
    return runner;
}

// The frame limit is copied out of the options because a replayed recording may fill it in later.
// LevelResults receives GameFields as a function, so it can ask for the game's state itself.
// Hashing is decided once here, since a hash begun midway would not cover the whole run.
Runner::Runner(const Options& options, AutopilotMaker autopilot)
    : options_(options),
      autopilot_(std::move(autopilot)),
      frameLimit_(options.frames),
      wallStart_(std::chrono::steady_clock::now()),
      hashing_(!options.reportFile.empty() || !options.recordFile.empty()),
      levels_(GameFields) {}

Runner::~Runner() {
    // Other runs leave the clean-up to the members, which are destroyed in reverse order of
    // declaration: the engine before the window, the lock near the end.
    if (scratchDataDir_.empty()) return;
    // The engine's files in it (the log) close first.
    engine_.reset();
    // An empty path detaches the log from the folder that is about to be deleted.
    engine::Debug::SetLogFile({});
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(scratchDataDir_, ec);
}

// Returns 0 when the first frame can run, else the process exit code with the reason printed. The
// steps depend on one another: a recording may supply the seed and overrides, the environment must
// be set before data loads, and components must be registered before a scene does.
int Runner::Boot() {
    // A reference to the member, not a copy: what TakeRecordedRun fills in below is seen by the
    // rest of this method.
    const Options& options = options_;
    // A headless run without --data-dir is a bot's or a test's: it plays from
    // a fresh save of its own, removed at exit, so it never touches the
    // player's progress and the same seed and input repeat exactly.
    fs::path dataDir = options.dataDir;
    if (dataDir.empty() && options.mode == DisplayMode::Headless) {
        // Keeping the path in the member is what marks the folder for removal; it stays empty for
        // a folder the user named.
        scratchDataDir_ = dataDir = MakeScratchDataDir();
        if (dataDir.empty()) return 1;
    }
    if (dataDir.empty()) dataDir = DefaultDataDir();
    // Loaded early for the seed and overrides it carries, and held here until the input system
    // exists to take it.
    std::unique_ptr<engine::ScriptedInput> script;
    if (!options.inputFile.empty()) {
        std::string error;
        script = engine::ScriptedInput::Load(options.inputFile, error);
        if (!script) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
        // A recording replays as long as the run it was made from, in the same steps.
        if (frameLimit_ < 0 && script->frames() > 0) frameLimit_ = static_cast<long>(script->frames());
        recordedSeconds_ = script->frameSeconds();
        TakeRecordedRun(script->run());
    }
    // Any code but 0 ends the boot, so two copies that save do not get as far as opening a window
    // on one folder.
    if (int code = ClaimDataDir(options, dataDir, lock_)) return code;
    PrepareEnvironment(options, dataDir);

    if (!options.fontFile.empty()) {
        std::string error;
        if (!engine::Fonts::UseFile(options.fontFile, &error)) {
            std::cerr << "runner: " << error << "\n";
            return 2;
        }
    }
    // Tested before the window opens, and it guards the call of autopilot_ further down, which
    // would throw if the function were empty.
    if (!options.autopilot.empty() && !autopilot_) {
        std::cerr << "runner: --autopilot needs a program with an autopilot\n";
        return 2;
    }
    if (!options.screenshotFile.empty() && options.mode == DisplayMode::Headless) {
        std::cerr << "runner: --screenshot needs frames: use --offscreen or a window\n";
        return 2;
    }
    engine::Window::Settings windowSettings;
    windowSettings.mode = options.mode == DisplayMode::Headless    ? engine::WindowMode::Headless
                          : options.mode == DisplayMode::Offscreen ? engine::WindowMode::Offscreen
                                                                   : engine::WindowMode::Window;
    windowSettings.width = options.windowWidth;
    windowSettings.height = options.windowHeight;
    std::string windowError;
    window_ = engine::Window::Open(windowSettings, nullptr, &windowError);
    if (!window_) {
        std::cerr << "runner: " << windowError << "\n";
        return 2;
    }

    // A headless run has a screen of the window's size too: nothing draws it, but the overlay is laid out on it.
    engine::Screen::SetSize(window_->width(), window_->height());

    RegisterAllComponents();
    // Comes after the component registration and PrepareEnvironment, because it loads the
    // overridden files.
    if (!ApplyOverrides()) return 2;
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engine_;
    // Added ahead of the input system so that events pumped in a frame are read in that frame. The
    // PlatformInput lives inside the listener, which is mutable because the held pointer has to be
    // remembered from one event to the next.
    if (window_->hasGL())
        engine.AddSystem<engine::WindowSystem>(
            engine, *window_, [input = PlatformInput()](const engine::WindowEvent& e) mutable { input.Forward(e); });
    AddSystems(engine, options);
    // Added last, after the systems from AddSystems. The engine owns both this system and the
    // audio system; render_ and audio_ are plain pointers, valid as long as engine_ lives.
    render_ = &engine.AddSystem<engine::RenderSystem>(window_.get());
    audio_ = engine.GetSystem<engine::AudioSystem>();
    if (std::string error; !OpenSoundFiles(options, *audio_, error)) {
        std::cerr << "runner: " << error << "\n";
        return 1;
    }
    if (!options.frameTimesFile.empty()) {
        std::string error;
        frameTimes_ = FrameTimes::Create(options.frameTimesFile, error);
        if (!frameTimes_) {
            std::cerr << "runner: " << error << "\n";
            return 1;
        }
    }
    auto* input = engine.GetSystem<engine::InputSystem>();
    // A script and an autopilot are separate sources, and a run may have both.
    if (script) input->AddSource(std::move(script));
    if (!options.autopilot.empty()) input->AddSource(autopilot_(options.autopilot, options.cards, options.seed));
    if (!options.recordFile.empty()) {
        recorder_ = std::make_unique<engine::InputRecorder>();
        // The keys "set" and "seed" are the ones TakeRecordedRun reads back on replay. The seed is
        // left out when none was given, so the replay does not take a default for a choice.
        nlohmann::json run = {{"set", options.overrides}};
        if (options.seedGiven) run["seed"] = options.seed;
        recorder_->NoteRun(std::move(run));
    }

    auto& scenes = engine.scenes();
    std::string error;
    if (!scenes.LoadBuildSettings(error)) {
        std::cerr << "runner: " << error << "\n";
        return 1;
    }
    std::string first = FirstScene(options, scenes);
    // With no scene named the fault lies in the data, code 1; a wrong --scene is a bad request,
    // code 2.
    if (first.empty()) return options.scene.empty() ? 1 : 2;
    if (!scenes.LoadNow(first)) return 1;
    return 0;
}

// Runs before the environment is prepared, so what it stores takes effect as if it had been typed.
// A seed that is negative, fractional or text is ignored.
void Runner::TakeRecordedRun(const nlohmann::json& run) {
    if (!options_.seedGiven && run.contains("seed") && run["seed"].is_number_unsigned()) {
        options_.seed = run["seed"].get<unsigned>();
        options_.seedGiven = true;
    }
    // The overrides are taken as a whole or not at all: a single --set on the command line sets
    // aside the recorded list instead of merging with it. Entries that are not text are skipped.
    if (options_.overrides.empty() && run.contains("set") && run["set"].is_array())
        for (const auto& text : run["set"])
            if (text.is_string()) options_.overrides.push_back(text.get<std::string>());
}

// Works in three steps: parse each text, install the full list, then load the files. An unreadable
// text therefore stops the boot before any override is installed, and each file is loaded with the
// whole list in force, even when several overrides touch the same file.
bool Runner::ApplyOverrides() {
    std::vector<engine::DataOverride> overrides;
    for (const std::string& text : options_.overrides) {
        engine::DataOverride o;
        std::string error;
        if (!engine::DataOverride::Parse(text, o, error)) {
            std::cerr << "runner: --set " << error << "\n";
            return false;
        }
        overrides.push_back(std::move(o));
    }
    engine::Resources::SetOverrides(overrides);
    for (const engine::DataOverride& o : overrides) {
        std::string error;
        if (!DataCheck::Load(o.file, error)) {
            std::cerr << "runner: --set " << o.Text() << ": " << error << "\n";
            return false;
        }
    }
    return true;
}

// The order of the tests is the order of precedence: if a signal arrives just as the frame limit
// is reached, the reason is "signal". The frame, level count and target level limits are off when
// negative, so a frame limit of 0 stops before the first frame.
std::string Runner::StopReason() const {
    if (engine_->quitRequested()) return "quit";
    if (QuitSignals::received()) return "signal";
    if (BrokenData()) return "data";
    if (frameLimit_ >= 0 && frames_ >= frameLimit_) return "frames";
    if (options_.levels >= 0 && static_cast<long>(levels_.count()) >= options_.levels) return "levels";
    if (options_.toLevel >= 0 && levels_.Won(options_.toLevel)) return "to-level";
    const auto inLevel = levels_.SecondsIntoLevel();
    // These two limits are off at 0 or below and must be exceeded, not just met: with a limit of
    // 60, a level at exactly 60 seconds goes on. An empty time into the level skips the first
    // test.
    if (options_.levelLimit > 0 && inLevel && *inLevel > options_.levelLimit) return "level-limit";
    if (options_.stillLimit > 0 && stillSeconds_ > options_.stillLimit) return "still-limit";
    return {};
}

bool Runner::Frame() {
    // Kept in a member so that Report can name the reason after the loop has ended.
    stop_ = StopReason();
    if (!stop_.empty()) return false;
    // The window runs on real time; offscreen and headless runs on a virtual
    // clock, so they repeat exactly.
    const bool realTime = options_.mode == DisplayMode::Window;
    float seconds = realTime ? pacer_.Tick(engine::Application::targetFrameRate()) : kHeadlessFrameTime;
    // Frame n of a replay takes the nth recorded step in whatever mode it runs, even after the
    // pacer has ticked. Past the end of the list the step chosen above stands.
    if (static_cast<size_t>(frames_) < recordedSeconds_.size()) seconds = recordedSeconds_[static_cast<size_t>(frames_)];
    // Steps of the virtual clock are constant, so they are not recorded.
    if (recorder_ && realTime) recorder_->NoteFrameSeconds(seconds);
    if (frameTimes_) frameTimes_->Start();
    engine_->RunFrame(seconds);
    // Counted before the timing is closed, so the first frame is reported as number 1.
    ++frames_;
    if (frameTimes_) frameTimes_->Finish(frames_, *engine_);
    // Sums the steps while the time scale is exactly 0. Thirty headless frames at a standstill
    // make about 0.5 seconds; the next moving frame resets the sum to 0, while longestStill_ keeps
    // the 0.5.
    stillSeconds_ = engine::Time::timeScale() == 0 ? stillSeconds_ + seconds : 0;
    longestStill_ = std::max(longestStill_, stillSeconds_);
    // Folded in after every frame, so the final hash depends on the whole course of the run and
    // not just on its last state.
    if (hashing_) hash_.Fold(engine_->scene());
    // Observed after the step, so a level that ends in this frame can stop the run at the start of
    // the next call.
    levels_.Observe();
    return true;
}

// Can be called while the run is still going, in which case "stop" reads "running". It needs a
// booted runner, since it reads the engine and its render and audio systems.
nlohmann::json Runner::Report() const {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    nlohmann::json report = BuildReport(frames_, wall, engine_->scenes(), render_->stats(),
                                        hashing_ ? &hash_ : nullptr, levels_, *audio_);
    // What the run was asked to be, and why it ended.
    report["stop"] = stop_.empty() ? "running" : stop_;
    report["longestStill"] = longestStill_;
    report["set"] = options_.overrides;
    if (options_.seedGiven) report["seed"] = options_.seed;
    if (!options_.autopilot.empty())
        report["autopilot"] = {{"policy", options_.autopilot}, {"cards", options_.cards}};
    // Whether the progress shown is the progress on disk.
    report["saved"] = !SaveSystem::writingDisabled() && !SaveSystem::lastSaveFailed();
    // The key is left out when there is no save warning object to ask.
    if (const SaveWarning* warning = Framework::Level::saveWarning.get()) report["saveWarning"] = warning->Shown();
    return report;
}

// To be called once the loop has ended. A failure to write one file is printed and sets the exit
// code to 1, but the remaining files are still tried, so a bad screenshot path does not cost the
// report.
int Runner::Finish() {
    if (int signal = QuitSignals::received()) engine::Debug::Log(std::string("Quitting on SIG") + QuitSignals::Name(signal));
    // Sent before the save state is read below, so a save the game makes while quitting counts in
    // the exit code and in the report.
    engine_->SendApplicationQuit();

    // A save that did not reach the disk has said why in the log; the caller learns it from the exit code.
    int exitCode = BrokenData() || SaveSystem::lastSaveFailed() ? 1 : 0;
    if (std::string error; !audio_->FinishRecording(&error)) {
        std::cerr << "runner: " << error << "\n";
        exitCode = 1;
    }
    if (std::string error; frameTimes_ && !frameTimes_->Close(error)) {
        std::cerr << "runner: " << error << "\n";
        exitCode = 1;
    }
    if (recorder_) {
        std::string error;
        // The frame count is stored with the input; a replay uses it as its frame limit when the
        // command line gives none.
        if (!recorder_->Write(options_.recordFile, static_cast<uint64_t>(frames_), error)) {
            std::cerr << "runner: " << error << "\n";
            exitCode = 1;
        }
    }
    if (!options_.screenshotFile.empty()) {
        std::string error;
        if (!render_->WriteLastFrame(options_.screenshotFile, &error)) {
            std::cerr << "runner: cannot write the screenshot " << options_.screenshotFile << ": " << error << "\n";
            exitCode = 1;
        }
    }

    // Written last, so that it shows the state after the quit notification. Report is not built
    // when no file was asked for.
    if (!options_.reportFile.empty() && !WriteReport(options_.reportFile, Report())) exitCode = 1;
    return exitCode;
}

// The loop for programs that can block until the end; a caller with its own loop uses Start, Frame
// and Finish directly. The runner is destroyed on return, after Finish has produced the exit code.
int Run(const Options& options, const AutopilotMaker& autopilot) {
    int exitCode = 0;
    auto runner = Runner::Start(options, exitCode, autopilot);
    if (!runner) return exitCode;
    while (runner->Frame()) {
    }
    return runner->Finish();
}

}  // namespace app
