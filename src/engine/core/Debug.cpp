#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/core/FileRotation.h"

namespace engine {

namespace {
struct LogFile {
    std::ofstream out;
    std::filesystem::path path;
    uintmax_t size = 0;
};
LogFile& TheLogFile() {
    static LogFile file;
    return file;
}
const FileRotation rotation(Debug::LOG_FILE_MAX_BYTES, Debug::LOG_FILES_KEPT);
bool quiet = false;
Debug::Capture* activeCapture = nullptr;
}  // namespace

void Debug::Log(std::string_view message) { Write("", message); }
void Debug::LogWarning(std::string_view message) { Write("Warning: ", message); }
void Debug::LogError(std::string_view message) { Write("Error: ", message); }

void Debug::SetLogFile(const std::filesystem::path& path) {
    auto& file = TheLogFile();
    if (file.out.is_open()) file.out.close();
    file.path = path;
    if (path.empty()) return;
    std::error_code ec;
    file.size = std::filesystem::file_size(path, ec);
    if (ec) file.size = 0;
    file.out.open(path, std::ios::app);
}

void Debug::SetQuiet(bool q) { quiet = q; }

void Debug::Write(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    if (activeCapture) activeCapture->lines_.push_back(line);
    if (!quiet) std::cerr << line << '\n';
    auto& file = TheLogFile();
    if (!file.out.is_open()) return;
    if (rotation.BeforeAppend(file.path, file.size, line.size() + 1)) {
        file.out.close();
        file.out.open(file.path, std::ios::app);
        file.size = 0;
    }
    file.out << line << '\n' << std::flush;
    file.size += line.size() + 1;
}

void Debug::Fatal(std::string_view message) {
    Write("Fatal: ", message);
    std::abort();
}

Debug::Capture::Capture() : previous_(activeCapture) { activeCapture = this; }
Debug::Capture::~Capture() { activeCapture = previous_; }

bool Debug::Capture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
