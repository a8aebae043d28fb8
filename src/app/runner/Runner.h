#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/runner/CommandLine.h"
#include "app/runner/FrameTimes.h"
#include "app/runner/LevelResults.h"
#include "engine/core/StateHash.h"
#include "engine/render/FramePacer.h"

namespace engine {
class AudioSystem;
class DirectoryLock;
class Engine;
class InputSource;
class InputRecorder;
class RenderSystem;
class Window;
}  // namespace engine

namespace app {

/// Makes the input --autopilot adds to a run: the named policy, seeded. The
/// autopilot sits above the runner, so a program that has one hands it in.
/// `cards` names its card rule, empty for the policy's own way.
using AutopilotMaker = std::function<std::unique_ptr<engine::InputSource>(const std::string& policy,
                                                                         const std::string& cards, uint32_t seed)>;

/// One run of the game: the engine booted with the first scene (or the named
/// one), driven a frame at a time by whoever owns the loop (the desktop's
/// main() or the page's animation frames).
class Runner {
public:
    /// The booted runner, or null with the process exit code in `exitCode`:
    /// 1 for data that fails to load, 2 for a platform that cannot run the
    /// asked mode, a --scene that is not of the build order or an --autopilot
    /// the program has none to make for.
    static std::unique_ptr<Runner> Start(const Options& options, int& exitCode, AutopilotMaker autopilot = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// Runs one frame; false, without running one, once the frame or level
    /// limit is reached, a level outlasted --level-limit, game time stood
    /// still past --still-limit, the game asked to quit, a quit signal came
    /// or a data file failed to load (the report's "stop" says which).
    bool Frame();
    /// The run so far, as --report writes it.
    nlohmann::json Report() const;
    /// Ends the run: the quit notification, then the recordings, the
    /// screenshot and the report when asked. Returns the exit code: 1 when a
    /// data file failed to load during the run or a file cannot be written.
    int Finish();

private:
    Runner(const Options& options, AutopilotMaker autopilot);
    int Boot();
    /// Takes the recorded run's seed and data overrides where the command line gives none.
    void TakeRecordedRun(const nlohmann::json& run);
    /// Puts the designer's overrides in place and loads each file they touch;
    /// false (with one line said) when one names nothing or holds a bad value.
    bool ApplyOverrides();
    /// Why the run must stop now; empty while it goes on.
    std::string StopReason() const;

    Options options_;
    AutopilotMaker autopilot_;
    std::unique_ptr<engine::DirectoryLock> lock_;  ///< this game's hold on its data folder; null with --no-save
    std::filesystem::path scratchDataDir_;  ///< a headless run's own data folder, removed at exit; empty: none
    long frameLimit_;  ///< -1: none
    std::vector<float> recordedSeconds_;  ///< the frame steps of a recording being replayed
    std::chrono::steady_clock::time_point wallStart_;
    // The window outlives the engine: the renderer's GL objects go first.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::AudioSystem* audio_ = nullptr;
    std::unique_ptr<engine::InputRecorder> recorder_;
    engine::FramePacer pacer_;
    engine::StateHash hash_;
    bool hashing_;  ///< the state hash is folded only for a report or a recording
    std::unique_ptr<FrameTimes> frameTimes_;
    LevelResults levels_;
    long frames_ = 0;
    std::string stop_;           ///< why the run stopped
    double stillSeconds_ = 0;    ///< frame seconds in a row with game time stopped
    double longestStill_ = 0;
};

/// The game's data files when --resources names none: the installed ones
/// beside the program, else the source tree's.
std::filesystem::path DefaultResourcesDir();

/// Starts a runner and runs frames until the frame or level limit, a quit
/// request, SIGINT, SIGTERM or SIGHUP, or the window closing. Returns the
/// process exit code (see Runner::Start and Runner::Finish).
int Run(const Options& options, const AutopilotMaker& autopilot = {});

}  // namespace app
