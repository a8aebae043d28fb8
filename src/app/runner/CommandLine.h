#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

enum class DisplayMode { Window, Offscreen, Headless };

/// The options of one game: how it is shown, how long it runs, who plays.
struct Options {
    DisplayMode mode = DisplayMode::Window;
    long frames = -1;  ///< stop after this many frames; -1 runs until quit
    long levels = -1;  ///< stop after this many level results (win or fail); -1 never
    long toLevel = -1;  ///< stop once this level number is won; -1 never
    unsigned seed = 0;
    bool seedGiven = false;
    bool noSave = false;  ///< play without writing the save (nor holding the data folder)
    std::string autopilot;  ///< the autopilot's policy ("good", "idle", "random"); empty: none
    std::string cards;      ///< the autopilot's card rule (see CardRule); empty: the policy's own way
    std::vector<std::string> overrides;  ///< designer values replaced, as FILE:PATH=VALUE
    double levelLimit = -1;  ///< stop when a level has lasted this many game seconds; -1 never
    double stillLimit = -1;  ///< stop when game time has stood still this many seconds; -1 never
    std::string dataDir;
    std::string resourcesDir;
    std::string scene;
    std::string reportFile;
    std::string inputFile;
    std::string recordFile;
    std::string screenshotFile;
    std::string fontFile;
    std::string audioOutFile;  ///< a WAV file that receives everything mixed
    std::string audioLogFile;  ///< a CSV file of every sound started, refused and ended
    std::string frameTimesFile;  ///< a CSV file with each frame's CPU time
    int windowWidth = 540, windowHeight = 960;  ///< the window's (or frame's, offscreen) size in pixels
};

/// The options of `runner simulate`: many seeded autopilot runs in parallel.
struct SimulationOptions {
    int seeds = 100;  ///< runs, seeded 1..seeds
    int levels = 10;  ///< each run plays level numbers 1..levels, a failed one again until won
    std::string policy = "good";
    int jobs = 1;      ///< runner processes at once
    int shard = 1;     ///< this machine plays the seeds s with (s - 1) mod shardCount = shard - 1
    int shardCount = 1;
    std::string cards;  ///< the card rule; empty: the policy's own way
    std::vector<std::string> overrides;  ///< FILE:PATH=VALUE, for every run
    std::string sweep;  ///< FILE:PATH=V1,V2,...: one simulation per value; empty: none
    double levelLimit = 300;  ///< a level that lasts longer (game seconds) is a failure
    std::string outDir = "sim";
    std::string resourcesDir;
};

/// The options of `runner merge`: the shards' results joined in one folder.
struct MergeOptions {
    std::string outDir;
    std::vector<std::string> shardDirs;
};

/// The options of `runner compare`: two simulations side by side.
struct CompareOptions {
    std::string dirA, dirB;
    std::string outDir;  ///< where the chart goes; empty: DIR_B
};

/// What the command line asks for.
struct CommandLine {
    enum class Command { Play, Simulate, Merge, Compare };
    Command command = Command::Play;
    Options play;
    SimulationOptions simulate;
    MergeOptions merge;
    CompareOptions compare;
    std::string help;  ///< when set, the asked-for help text: print it and stop
};

/// Parses the arguments (without the program name); on a bad one returns
/// nothing and sets `error` to one line saying what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The line that points a user at the help of the command they typed.
std::string HelpHint(const std::vector<std::string>& args);

}  // namespace app
