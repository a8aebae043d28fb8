#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    if (!line) {
        std::cerr << "runner: " << error << "\n" << app::HelpHint(args) << "\n";
        return 2;
    }
    if (!line->help.empty()) {
        std::cout << line->help;
        return 0;
    }
    return app::Run(line->play);
}
