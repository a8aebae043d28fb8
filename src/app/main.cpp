/*
 * Turns the command line into one run and its exit code. Bad arguments and help end here;
 * simulate, merge and compare go to their own classes, and play goes on to app::Run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/runner/CommandLine.h"
#include "app/runner/QuitSignals.h"
#include "app/runner/Runner.h"
#include "app/simulator/Comparison.h"
#include "app/simulator/Simulator.h"

int main(int argc, char** argv) {
    // Before anything else: a quit signal in the first moments ends the game as its own quit does.
    app::QuitSignals quitSignals;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    // Errors go to the error stream with code 2, while help that was asked for goes to standard
    // output with code 0.
    if (!line) {
        std::cerr << "runner: " << error << "\n" << app::HelpHint(args) << "\n";
        return 2;
    }
    if (!line->help.empty()) {
        std::cout << line->help;
        return 0;
    }
    switch (line->command) {
        case app::CommandLine::Command::Simulate: return app::Simulator::Simulate(line->simulate);
        case app::CommandLine::Command::Merge: return app::Simulator::Merge(line->merge);
        case app::CommandLine::Command::Compare: return app::Comparison::Run(line->compare);
        // Play leaves the switch for the call below, which also passes on the function that makes
        // an autopilot by name.
        case app::CommandLine::Command::Play: break;
    }
    return app::Run(line->play, app::Autopilot::Named);
}
