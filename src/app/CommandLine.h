#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

enum class DisplayMode { Window, Offscreen, Headless };

/// The runner's options.
struct Options {
    DisplayMode mode = DisplayMode::Window;
    long frames = -1;  ///< stop after this many frames; -1 runs until quit
    unsigned seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string resourcesDir;
    std::string scene;
    std::string reportFile;
    std::string inputFile;
    std::string screenshotFile;
    std::string fontFile;
    bool help = false;
};

/// Parses the arguments; on a bad one returns nothing and sets `error` to
/// one line saying what is wrong.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
