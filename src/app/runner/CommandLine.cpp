/*
 * Turns the runner's argument list into a CommandLine, or into one line that says what is wrong.
 * The Add...Options functions bind CLI11 options to the fields of one CommandLine and attach
 * validators that check the typed text before it is converted. ParseCommandLine registers them,
 * parses, then asks Leftover for arguments nobody claimed, while OneLine rewords CLI11's
 * exceptions to read like the validators' sentences. Options and validators hold references into
 * the CommandLine, so it must stay put until parsing is over.
 */
#include "app/runner/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "engine/core/DataOverride.h"

namespace app {

namespace {

// Policy tests against this list, but its refusal and the help texts spell the names out by hand,
// so a new policy has to be added there too.
constexpr const char* kPolicies[] = {"good", "idle", "random"};
/// The autopilot's card rules, each with what it does.
constexpr const char* kCardRules[][2] = {
    {"widen", "a new gun first, then the least levelled gun, then Fire Rate, then Damage"},
    {"stack", "the pistol first, then the most levelled gun, then a new gun, then Fire Rate, then Damage"},
    {"owned", "a gun already carried first (the most levelled), then a new gun, then Fire Rate, then Damage"},
    {"random", "any card, at random"},
    {"bonus", "Fire Rate first, then Damage, then as widen"},
};

// True only when the whole text is one number: "12" passes, "", "12x" and " 12" do not. On false,
// out may already hold a partial result (12 for "12x"), so callers must not use it.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    if constexpr (std::is_floating_point_v<N>) {
        // Not through from_chars: the browser build's C++ library has it for whole numbers only.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would make a good number look bad.
        errno = 0;
        out = static_cast<N>(std::strtod(text.c_str(), &end));
        // "1e999" is refused through errno, "1.5s" because end stops at the s.
        return errno == 0 && end == text.c_str() + text.size();
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // ec reports text without digits and values too big for N; the pointer test catches a
        // tail. A leading minus is read, a leading plus is not.
        return ec == std::errc() && p == text.data() + text.size();
    }
}

// Validators answer with the rest of a sentence that starts with the option's
// name ("--frames" + " takes a whole number ..."); see OneLine.
CLI::Validator WholeNumber(long long min, long long max, const std::string& what) {
    // CLI11 takes an empty answer as accepted and throws a ValidationError with any other. The
    // lambda copies min, max and what, since it runs after this function has returned.
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            // Read as long long whatever the field's type, so the range is tested before the value
            // is narrowed; min and max must therefore fit the field.
            long long n = 0;
            if (ParseNumber(value, n) && n >= min && n <= max) return {};
            return "takes " + what + ", not '" + value + "'";
        },
        "");
}

CLI::Validator Text(const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            // rfind from position 0 tests the start only. Without it, a forgotten value in
            // "--report --frames 5" could name the report file --frames; a single dash is let
            // through.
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

CLI::Validator Cards() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            std::string names;
            for (const auto& rule : kCardRules) {
                if (value == rule[0]) return {};
                names += std::string(names.empty() ? "" : ", ") + rule[0];
            }
            return "takes " + names + ", not '" + value + "'";
        },
        "");
}

CLI::Validator WindowSize(Options& o) {
    return CLI::Validator(
        [&o](std::string& value) -> std::string {
            // "800x600" splits into 800 and 600. "800x" fails on the empty second half, "1x2x3"
            // because "2x3" is not one number.
            auto x = value.find('x');
            int w = 0, h = 0;
            if (x != std::string::npos && ParseNumber(value.substr(0, x), w) && ParseNumber(value.substr(x + 1), h) &&
                w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
                // --window has no bound variable, so the validator itself stores the size, and
                // only once both halves have passed.
                o.windowWidth = w;
                o.windowHeight = h;
                return {};
            }
            return "takes WxH in pixels, each from 64 to 8192, not '" + value + "'";
        },
        "");
}

CLI::Validator Override() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            // Parse is run for its verdict alone: parsed is dropped, and the option keeps the
            // typed text.
            engine::DataOverride parsed;
            std::string error;
            return engine::DataOverride::Parse(value, parsed, error) ? "" : error;
        },
        "");
}

CLI::Validator Seconds(const std::string& what) {
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            double s = 0;
            // strtod also reads "inf" and "nan"; the upper bound refuses the first, and nan fails
            // any such comparison.
            if (ParseNumber(value, s) && s > 0 && s < 1e9) return {};
            return "takes " + what + ", not '" + value + "'";
        },
        "");
}

/// The help of --cards: what each rule does.
std::string CardsHelp(const char* start) {
    std::string help = start;
    for (const auto& rule : kCardRules) help += std::string("\n  ") + rule[0] + ": " + rule[1];
    return help;
}

CLI::Validator Shard(SimulationOptions& o) {
    return CLI::Validator(
        [&o](std::string& value) -> std::string {
            auto slash = value.find('/');
            // The numbers go straight into o, even if the pair is then refused; ParseCommandLine
            // returns nothing in that case. The two bounds on K also rule out N = 0: "2/5" passes,
            // "3/2" and "1/0" do not.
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
    // CLI11 throws ArgumentMismatch both for too few and for too many values, and only the wording
    // tells them apart, so check this test when CLI11 is updated.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && colon != std::string::npos) {
        std::string name = what.substr(0, colon);
        return what.find("missing") != std::string::npos ? name + " needs a value" : name + " is given more than once";
    }
    // CLI11 writes "--frames: takes ..."; the validators wrote the rest of the sentence.
    if (dynamic_cast<const CLI::ValidationError*>(&e) && colon != std::string::npos)
        return what.substr(0, colon) + " " + what.substr(colon + 2);
    // 10 is the length of " excludes ": "--headless excludes --offscreen" becomes "--headless and
    // --offscreen cannot be used together".
    if (auto excludes = what.find(" excludes "); dynamic_cast<const CLI::ExcludesError*>(&e))
        return what.substr(0, excludes) + " and " + what.substr(excludes + 10) + " cannot be used together";
    return what;
}

/// The first argument none of the commands took, as one line; empty when all were taken.
std::string Leftover(const CLI::App& app) {
    // Without a filter, get_subcommands gives the commands actually typed. Each keeps its own
    // leftovers, and theirs are reported before this app's.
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
    // value is bound by reference and must outlive the parse. The returned option lets callers
    // chain needs, required or capture_default_str.
    return app.add_option(name, value, help)->type_name(typeName)->check(std::move(check));
}

void AddPlayOptions(CLI::App& app, Options& o) {
    auto* headless =
        app.add_flag_callback("--headless", [&o] { o.mode = DisplayMode::Headless; },
                              "no window and no GL; a virtual clock, as fast as possible");
    auto* offscreen = app.add_flag_callback("--offscreen", [&o] { o.mode = DisplayMode::Offscreen; },
                                            "real OpenGL frames without a display");
    // CLI11 makes an exclusion mutual, so saying it on one of the two is enough.
    headless->excludes(offscreen);
    // The ranges of these limits start at 0 or 1, so -1, which stands for no limit in Options,
    // cannot be typed.
    AddOption(app, "--frames", o.frames, "N", WholeNumber(0, std::numeric_limits<long>::max(), "a whole number of frames"),
              "stop after N frames");
    AddOption(app, "--levels", o.levels, "N",
              WholeNumber(1, std::numeric_limits<long>::max(), "a whole number of levels from 1"),
              "stop after N level results (win or fail)");
    AddOption(app, "--to-level", o.toLevel, "N",
              WholeNumber(1, std::numeric_limits<long>::max(), "a whole number of levels from 1"),
              "stop once level N is won (a failed level is played again)");
    // A function instead of a bound field, so that seedGiven is set as well: it tells "--seed 0"
    // from no seed, as seed is 0 in both. The range is that of a 32-bit unsigned.
    app.add_option_function<unsigned>(
           "--seed",
           [&o](unsigned seed) {
               o.seed = seed;
               o.seedGiven = true;
           },
           "seed of the random generator and of a fresh save's level order")
        ->type_name("N")
        ->check(WholeNumber(0, 4294967295LL, "a whole number from 0 to 4294967295"));
    app.add_option("--window",
                   "the window's size (the frame's, offscreen), 540x960 by default; "
                   "one wider than 9:16 plays in a centred 9:16 column")
        ->type_name("WxH")
        ->check(WindowSize(o));
    app.add_flag("--no-save", o.noSave, "play without saving (beside another copy of the game on one data directory)");
    auto* autopilot = app.add_option("--autopilot", o.autopilot,
                                     "let a bot play: good (the default), idle or random")
                          ->type_name("[POLICY]")
                          ->expected(0, 1)
                          ->check(Policy());
    // needs makes CLI11 refuse --cards without --autopilot. The help text is a temporary that
    // CLI11 copies within this statement.
    AddOption(app, "--cards", o.cards, "RULE", Cards(),
              CardsHelp("how the autopilot takes its cards (good: widen; random: at random; idle: the first):").c_str())
        ->needs(autopilot);
    AddOption(app, "--set", o.overrides, "FILE:PATH=VALUE", Override(),
              "replace a designer value as the data file is read, e.g. "
              "Templates/ToughEnemy.json:components/Enemy/maxHp=2 (a component named by its type; repeatable)");
    AddOption(app, "--level-limit", o.levelLimit, "S", Seconds("a number of seconds above 0"),
              "stop when a level has lasted S seconds of game time (the report says why it stopped)");
    AddOption(app, "--still-limit", o.stillLimit, "S", Seconds("a number of seconds above 0"),
              "stop when game time has stood still (time scale 0) for S seconds of frames");
    struct TextOption {
        const char* name;
        std::string Options::*field;
        const char* typeName;
        const char* help;
    };
    // Each row names its field by a member pointer, which the loop applies to o; a new plain text
    // option needs only a row here and a field in Options.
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
        {"--audio-log", &Options::audioLogFile, "FILE", "write each sound's start and end as CSV"},
        {"--frame-times", &Options::frameTimesFile, "FILE", "write each frame's CPU time as CSV"},
    };
    for (const TextOption& t : text) {
        auto* added = AddOption(app, t.name, o.*(t.field), t.typeName, Text("a value"), t.help);
        // A bot and a scripted input file cannot both play, so --autopilot and --input refuse each
        // other.
        if (t.field == &Options::inputFile) autopilot->excludes(added);
    }
    // A bare --autopilot plays well.
    app.callback([&o, autopilot] {
        // count() is needed because an empty policy also means no bot at all: only a typed
        // --autopilot turns into good. This runs after CLI11 has stored the options.
        if (autopilot->count() && o.autopilot.empty()) o.autopilot = "good";
    });
}

void AddSimulateOptions(CLI::App& app, SimulationOptions& o) {
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1. This has to
    // come before the --jobs option, whose capture_default_str copies the value of that moment
    // into the help.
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
    AddOption(app, "--cards", o.cards, "RULE", Cards(),
              CardsHelp("how the autopilot takes its cards (default: the policy's own way; good: widen):").c_str());
    AddOption(app, "--set", o.overrides, "FILE:PATH=VALUE", Override(),
              "replace a designer value in every run (repeatable; see runner --help)");
    // The text is checked whole, as one override; the values are not split at the commas here.
    AddOption(app, "--sweep", o.sweep, "FILE:PATH=V1,V2,...", Override(),
              "one simulation per value, each in DIR/sweep-N/, and sweep.png: the win rate by value");
    AddOption(app, "--level-limit", o.levelLimit, "S", Seconds("a number of seconds above 0"),
              "a level that lasts longer (game seconds) is a failure")
        ->capture_default_str();
}

void AddCompareOptions(CLI::App& app, CompareOptions& o) {
    // Positionals fill in the order they are added, so DIR_A must stay ahead of DIR_B.
    app.add_option("DIR_A", o.dirA, "the first simulation's folder")->required();
    app.add_option("DIR_B", o.dirB, "the second simulation's folder")->required();
    AddOption(app, "--out", o.outDir, "DIR", Text("a folder"), "where compare.png goes (default: DIR_B)");
}

void AddMergeOptions(CLI::App& app, MergeOptions& o) {
    AddOption(app, "--out", o.outDir, "DIR", Text("a folder"), "the folder for the joined results.csv and the charts")
        ->required();
    app.add_option("shards", o.shardDirs, "the shards' --out folders")->type_name("DIR...")->required();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    // Declared before app, whose options point into it, so that it outlives them.
    CommandLine line;
    CLI::App app("Plays the runner-shooter.", "runner");
    AddPlayOptions(app, line.play);
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Plays many seeded autopilot runs in parallel and charts what happened.");
    AddSimulateOptions(*simulate, line.simulate);
    CLI::App* merge = app.add_subcommand("merge", "Joins the results of simulate --shard runs and charts them.");
    AddMergeOptions(*merge, line.merge);
    CLI::App* compare = app.add_subcommand(
        "compare", "Sets two simulations side by side: win rates with their bands and whether they differ.");
    AddCompareOptions(*compare, line.compare);
    // Without this, CLI11 would throw at a stray argument in its own words. Kept as extras,
    // "simulate --frames 5" ends as "unknown option '--frames'", since simulate has no such
    // option.
    for (CLI::App* a : {&app, simulate, merge, compare}) a->allow_extras();

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stand first or --help would
        // come out as an error. command is still Play here, so callers must look at help before
        // command.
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
    if (compare->parsed()) line.command = CommandLine::Command::Compare;
    return line;
}

std::string HelpHint(const std::vector<std::string>& args) {
    // Searches the raw arguments because a failed parse leaves no CommandLine to ask.
    for (const char* command : {"simulate", "merge", "compare"})
        if (std::find(args.begin(), args.end(), command) != args.end())
            return std::string("see 'runner ") + command + " --help'";
    return "see 'runner --help'";
}

}  // namespace app
