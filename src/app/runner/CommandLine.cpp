#include "app/runner/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <thread>

namespace app {

namespace {

constexpr const char* kPolicies[] = {"good", "idle", "random"};

template <class N>
bool ParseNumber(const std::string& text, N& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Validators answer with the rest of a sentence that starts with the option's
// name ("--frames" + " takes a whole number ..."); see OneLine.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            long long n = 0;
            if (ParseNumber(value, n) && n >= min && n <= max) return {};
            return "takes " + what + ", not '" + value + "'";
        },
        "");
}

CLI::Validator Text(const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            if (value.empty() || value.rfind("--", 0) == 0) return "needs " + what;
            return {};
        },
        "");
}

CLI::Validator Policy() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (std::find(std::begin(kPolicies), std::end(kPolicies), value) != std::end(kPolicies)) return {};
            return "takes good, idle or random, not '" + value + "'";
        },
        "");
}

CLI::Validator Shard(SimulationOptions& o) {
    return CLI::Validator(
        [&o](std::string& value) -> std::string {
            auto slash = value.find('/');
            if (slash != std::string::npos && ParseNumber(value.substr(0, slash), o.shard) &&
                ParseNumber(value.substr(slash + 1), o.shardCount) && o.shard >= 1 && o.shard <= o.shardCount)
                return {};
            return "takes K/N with 1 <= K <= N, not '" + value + "'";
        },
        "");
}

/// CLI11's refusal in the runner's words: one line that starts with the option.
std::string OneLine(const CLI::ParseError& e) {
    std::string what = e.what();
    auto colon = what.find(": ");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && colon != std::string::npos) {
        std::string name = what.substr(0, colon);
        return what.find("missing") != std::string::npos ? name + " needs a value" : name + " is given more than once";
    }
    // CLI11 writes "--frames: takes ..."; the validators wrote the rest of the sentence.
    if (dynamic_cast<const CLI::ValidationError*>(&e) && colon != std::string::npos)
        return what.substr(0, colon) + " " + what.substr(colon + 2);
    if (auto excludes = what.find(" excludes "); dynamic_cast<const CLI::ExcludesError*>(&e))
        return what.substr(0, excludes) + " and " + what.substr(excludes + 10) + " cannot be used together";
    return what;
}

/// The first argument none of the commands took, as one line; empty when all were taken.
std::string Leftover(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands()) {
        std::string inner = Leftover(*command);
        if (!inner.empty()) return inner;
    }
    auto rest = app.remaining(false);
    if (rest.empty()) return {};
    const std::string& a = rest.front();
    return a.rfind("-", 0) == 0 ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
}

template <class T>
CLI::Option* AddOption(CLI::App& app, const char* name, T& value, const char* typeName, CLI::Validator check,
                       const char* help) {
    return app.add_option(name, value, help)->type_name(typeName)->check(std::move(check));
}

void AddPlayOptions(CLI::App& app, Options& o) {
    auto* headless =
        app.add_flag_callback("--headless", [&o] { o.mode = DisplayMode::Headless; },
                              "no window and no GL; a virtual clock, as fast as possible");
    auto* offscreen = app.add_flag_callback("--offscreen", [&o] { o.mode = DisplayMode::Offscreen; },
                                            "real OpenGL frames without a display");
    headless->excludes(offscreen);
    AddOption(app, "--frames", o.frames, "N", WholeNumber(0, std::numeric_limits<long>::max(), "a whole number of frames"),
              "stop after N frames");
    AddOption(app, "--levels", o.levels, "N",
              WholeNumber(1, std::numeric_limits<long>::max(), "a whole number of levels from 1"),
              "stop after N level results (win or fail)");
    AddOption(app, "--to-level", o.toLevel, "N",
              WholeNumber(1, std::numeric_limits<long>::max(), "a whole number of levels from 1"),
              "stop once level N is won (a failed level is played again)");
    app.add_option_function<unsigned>(
           "--seed",
           [&o](unsigned seed) {
               o.seed = seed;
               o.seedGiven = true;
           },
           "seed of the random generator and of a fresh save's level order")
        ->type_name("N")
        ->check(WholeNumber(0, 4294967295LL, "a whole number from 0 to 4294967295"));
    auto* autopilot = app.add_option("--autopilot", o.autopilot,
                                     "let a bot play: good (the default), idle or random")
                          ->type_name("[POLICY]")
                          ->expected(0, 1)
                          ->check(Policy());
    struct TextOption {
        const char* name;
        std::string Options::*field;
        const char* typeName;
        const char* help;
    };
    const TextOption text[] = {
        {"--data-dir", &Options::dataDir, "DIR", "where the save, log and screenshots go"},
        {"--resources", &Options::resourcesDir, "DIR", "the game's data files"},
        {"--scene", &Options::scene, "NAME", "start in this scene of the build order instead of the first"},
        {"--report", &Options::reportFile, "FILE", "write a JSON summary at exit"},
        {"--input", &Options::inputFile, "FILE", "play a scripted input file"},
        {"--record", &Options::recordFile, "FILE", "write what was played as an input file at exit"},
        {"--screenshot", &Options::screenshotFile, "FILE", "write the last frame as a PNG"},
        {"--font", &Options::fontFile, "FILE", "the font for the overlay"},
        {"--audio-out", &Options::audioOutFile, "FILE", "write the game's sound to a WAV file"},
        {"--frame-times", &Options::frameTimesFile, "FILE", "write each frame's CPU time as CSV"},
    };
    for (const TextOption& t : text) {
        auto* added = AddOption(app, t.name, o.*(t.field), t.typeName, Text("a value"), t.help);
        if (t.field == &Options::inputFile) autopilot->excludes(added);
    }
    // A bare --autopilot plays well.
    app.callback([&o, autopilot] {
        if (autopilot->count() && o.autopilot.empty()) o.autopilot = "good";
    });
}

void AddSimulateOptions(CLI::App& app, SimulationOptions& o) {
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    AddOption(app, "--seeds", o.seeds, "S", WholeNumber(1, 1000000, "a whole number of seeds from 1"),
              "number of runs, seeded 1..S")
        ->capture_default_str();
    AddOption(app, "--levels", o.levels, "N", WholeNumber(1, 10000, "a whole number of levels from 1"),
              "levels per run: each run plays levels 1..N, a failed one again, until it wins level N")
        ->capture_default_str();
    AddOption(app, "--policy", o.policy, "P", Policy(), "the autopilot's policy: good, idle or random")
        ->capture_default_str();
    AddOption(app, "--jobs", o.jobs, "J", WholeNumber(1, 1024, "a whole number of processes from 1"),
              "runner processes at once")
        ->capture_default_str();
    AddOption(app, "--out", o.outDir, "DIR", Text("a folder"), "the folder for results.csv and the charts")
        ->capture_default_str();
    app.add_option("--shard", "play only share K of N of the seeds (a job array); join them with merge")
        ->type_name("K/N")
        ->check(Shard(o));
    AddOption(app, "--resources", o.resourcesDir, "DIR", Text("a folder"), "the game's data files");
}

void AddMergeOptions(CLI::App& app, MergeOptions& o) {
    AddOption(app, "--out", o.outDir, "DIR", Text("a folder"), "the folder for the joined results.csv and the charts")
        ->required();
    app.add_option("shards", o.shardDirs, "the shards' --out folders")->type_name("DIR...")->required();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    CLI::App app("Plays the runner-shooter.", "runner");
    AddPlayOptions(app, line.play);
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Plays many seeded autopilot runs in parallel and charts what happened.");
    AddSimulateOptions(*simulate, line.simulate);
    CLI::App* merge = app.add_subcommand("merge", "Joins the results of simulate --shard runs and charts them.");
    AddMergeOptions(*merge, line.merge);
    for (CLI::App* a : {&app, simulate, merge}) a->allow_extras();

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        line.help = app.help();
        return line;
    } catch (const CLI::ParseError& e) {
        error = OneLine(e);
        return std::nullopt;
    }
    error = Leftover(app);
    if (!error.empty()) return std::nullopt;
    if (simulate->parsed()) line.command = CommandLine::Command::Simulate;
    if (merge->parsed()) line.command = CommandLine::Command::Merge;
    return line;
}

std::string HelpHint(const std::vector<std::string>& args) {
    for (const char* command : {"simulate", "merge"})
        if (std::find(args.begin(), args.end(), command) != args.end())
            return std::string("see 'runner ") + command + " --help'";
    return "see 'runner --help'";
}

}  // namespace app
