/*
 * Sends each log line to the active capture, to stderr unless quiet, and to the log file if one is
 * open. The log calls all meet in Write, which holds one lock over these steps so that lines from
 * two threads do not mix. The file's size is asked of the system once, in SetLogFile, and counted
 * from there to decide on rotation before each append.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include "engine/core/AppendFile.h"
#include "engine/core/FileRotation.h"

namespace engine {

namespace {
struct LogFile {
    AppendFile out;
    std::filesystem::path path;
    uintmax_t size = 0;
};
LogFile& TheLogFile() {
    static LogFile file;
    return file;
}
const FileRotation rotation(Debug::LOG_FILE_MAX_BYTES, Debug::LOG_FILES_KEPT);
bool quiet = false;
// Lines come from the main thread and from the one that writes the save.
std::mutex writing;
Debug::Capture* activeCapture = nullptr;
}  // namespace

void Debug::Log(std::string_view message) { Write("", message); }
void Debug::LogWarning(std::string_view message) { Write("Warning: ", message); }
void Debug::LogError(std::string_view message) { Write("Error: ", message); }

void Debug::SetLogFile(const std::filesystem::path& path) {
    std::lock_guard lock(writing);
    auto& file = TheLogFile();
    file.out.Close();
    file.path = path;
    if (path.empty()) return;
    std::error_code ec;
    // Starting from the existing length makes bytes of earlier runs count towards rotation.
    file.size = std::filesystem::file_size(path, ec);
    if (ec) file.size = 0;
    // The message goes to stderr directly, because Log would take the lock already held here.
    if (std::string error; !file.out.Open(path, error) && !quiet)
        std::cerr << "Cannot write the log " << path.string() << ": " << error << '\n';
}

void Debug::SetQuiet(bool q) { quiet = q; }

void Debug::Write(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    std::lock_guard lock(writing);
    if (activeCapture) activeCapture->lines_.push_back(line);
    if (!quiet) std::cerr << line << '\n';
    auto& file = TheLogFile();
    if (!file.out.isOpen()) return;
    // The added 1 is the newline, appended only after the capture and stderr have had the line.
    if (rotation.BeforeAppend(file.path, file.size, line.size() + 1)) {
        std::string ignored;
        file.out.Open(file.path, ignored);
        file.size = 0;
    }
    line += '\n';
    file.out.Append(line);
    file.size += line.size();
}

void Debug::Fatal(std::string_view message) {
    Write("Fatal: ", message);
    std::abort();
}

// Captures nest: the newest takes the lines and hands back to previous_ when destroyed, so they
// must end in reverse order.
Debug::Capture::Capture() : previous_(activeCapture) { activeCapture = this; }
Debug::Capture::~Capture() { activeCapture = previous_; }

bool Debug::Capture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
