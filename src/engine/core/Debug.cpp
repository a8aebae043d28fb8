#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
std::ofstream& LogFile() {
    static std::ofstream file;
    return file;
}
bool quiet = false;
Debug::Capture* activeCapture = nullptr;
}  // namespace

void Debug::Log(std::string_view message) { Write("", message); }
void Debug::LogWarning(std::string_view message) { Write("Warning: ", message); }
void Debug::LogError(std::string_view message) { Write("Error: ", message); }

void Debug::SetLogFile(const std::filesystem::path& path) {
    auto& file = LogFile();
    if (file.is_open()) file.close();
    if (!path.empty()) file.open(path, std::ios::app);
}

void Debug::SetQuiet(bool q) { quiet = q; }

void Debug::Write(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    if (activeCapture) activeCapture->lines_.push_back(line);
    if (!quiet) std::cerr << line << '\n';
    auto& file = LogFile();
    if (file.is_open()) file << line << '\n' << std::flush;
}

Debug::Capture::Capture() : previous_(activeCapture) { activeCapture = this; }
Debug::Capture::~Capture() { activeCapture = previous_; }

bool Debug::Capture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
