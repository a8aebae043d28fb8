#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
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
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.mode = DisplayMode::Headless;
        } else if (a == "--offscreen") {
            o.mode = DisplayMode::Offscreen;
        } else if (a == "--help" || a == "-h") {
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
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--font") {
            if (!value(o.fontFile)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
