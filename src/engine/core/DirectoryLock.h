#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// One game at a time per data directory: an advisory lock on the file
/// "lock" in it, held while this object lives. The system lets go of it
/// however the process ends, a kill -9 included, so no stale lock remains.
class DirectoryLock {
public:
    static constexpr const char* FILE_NAME = "lock";

    /// The lock of `directory`, or null with `error` set; `busy` tells
    /// whether another process holds it (rather than the file failing).
    static std::unique_ptr<DirectoryLock> Take(const std::filesystem::path& directory, bool& busy, std::string& error);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
