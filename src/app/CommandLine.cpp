/*
 * Turns the argument list into Options in one pass from left to right, starting from the defaults.
 * Each option either sets a flag or takes the next argument as its value, and the first bad one
 * ends the parse with a one-line error and no options. A repeated option overwrites the earlier
 * one, so the last display mode given wins.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace app {

namespace {
// Accepts only text that is a number from end to end: "12x", an empty string, a leading plus or
// space and a value out of range for N all fail, since from_chars must succeed and stop exactly at
// the end.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* Usage() {
    return "usage: runner [options]\n"
           "  --headless          no window and no GL; a virtual clock, as fast as possible\n"
           "  --offscreen         real OpenGL frames without a display\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random generator\n"
           "  --data-dir DIR      where the save, log and screenshots go\n"
           "  --resources DIR     the game's data files\n"
           "  --scene NAME        start in this scene instead of the first\n"
           "  --report FILE       write a JSON summary at exit\n"
           "  --input FILE        play a scripted input file\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --font FILE         the font for the overlay\n"
           "  --help              this text\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    // Options whose value is kept as it is given.
    const std::pair<const char*, std::string Options::*> textOptions[] = {
        {"--data-dir", &Options::dataDir},        {"--resources", &Options::resourcesDir},
        {"--scene", &Options::scene},             {"--report", &Options::reportFile},
        {"--input", &Options::inputFile},         {"--screenshot", &Options::screenshotFile},
        {"--font", &Options::fontFile},
    };
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            // A following option is not swallowed as the value: "--frames --seed" reports that
            // --frames needs a value. A single dash passes, so "-5" reaches the number check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        auto text = std::find_if(std::begin(textOptions), std::end(textOptions),
                                 [&](const auto& option) { return a == option.first; });
        if (text != std::end(textOptions)) {
            if (!value(o.*(text->second))) return std::nullopt;
        } else if (a == "--headless") {
            o.mode = DisplayMode::Headless;
        } else if (a == "--offscreen") {
            o.mode = DisplayMode::Offscreen;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later still fails.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            // Tells an explicit seed of 0 from no seed at all.
            o.seedGiven = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
