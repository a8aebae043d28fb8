// main() of the browser build: the page's animation frames drive the runner.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/runner/CommandLine.h"
#include "app/runner/Runner.h"

namespace {

// The page ends the run, never the game, so the runner lives as long as the page.
app::Runner* runner = nullptr;

void RunFrame() {
    static bool first = true;
    if (!runner->Frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (first) {
        first = false;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

}  // namespace

/// The page's report hook (Module.report() in web/persistence.js): the
/// runner's report as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_report() {
    static std::string text;
    text = runner ? runner->Report().dump() : "{}";
    return text.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    if (!line) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    int exitCode = 0;
    runner = app::Runner::Start(line->play, exitCode, app::Autopilot::Named).release();
    if (!runner) return exitCode;
    // 0 frames per second: one frame per animation frame of the page.
    emscripten_set_main_loop(RunFrame, 0, 1);
    return 0;
}
