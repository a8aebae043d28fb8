/*
 * Puts new content in place of a file by way of a temporary one. Write looks at what the path is
 * and hands regular or absent files to Replace, while devices and pipes get the bytes directly.
 * Replace keeps a fixed order: create, write, flush, close, rename, flush the folder. Failures
 * travel as errno, so a step's message has to be built before another system call can change it.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/AppendFile.h"

namespace engine {

namespace {
std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Makes the rename itself durable.
bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// "<file>.tmp-<process>-<count>": no two writes of any process share one.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned long> count{0};
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
    return temporary;
}

/// Creates a temporary file of its own beside `path` (a name left by a killed
/// process of the same id is passed over); -1 with errno set if it cannot.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other errors go back with errno as open
        // left it.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        error = Reason("cannot create the temporary file");
        return false;
    }
    auto fail = [&](const char* step) {
        error = Reason(step);
        ::unlink(temporary.c_str());
        return false;
    };
    // The bytes must reach storage before the rename; otherwise a power loss could leave the final
    // name on an empty or partial file.
    const char* failedStep = nullptr;
    if (!AppendFile::WriteAll(fd, bytes)) failedStep = "cannot write";
    else if (::fsync(fd) != 0) failedStep = "cannot flush";
    if (failedStep) {
        // close may overwrite errno, so the cause of the first failure is kept across it.
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return fail(failedStep);
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");

    std::filesystem::path directory = path.parent_path();
    // A bare name such as "save.json" has no parent path and lies in the working folder.
    if (directory.empty()) directory = ".";
    if (!SyncDirectory(directory)) {
        error = Reason("cannot flush the directory");
        return false;
    }
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    struct stat info {};
    // A failed stat, as for a new file, also goes to Replace, which reports the reason if it
    // cannot create one.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return Replace(path, bytes, error);
    if (S_ISDIR(info.st_mode)) {
        error = "it is a folder";
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open it");
        return false;
    }
    const bool written = AppendFile::WriteAll(fd, bytes);
    if (!written) error = Reason("cannot write");
    ::close(fd);
    return written;
}

}  // namespace engine
