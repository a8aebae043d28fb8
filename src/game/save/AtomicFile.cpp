/*
 * Replaces a file so that its path leads to either the old content or the complete new one. The
 * bytes go to a temporary file, are flushed, and only then is that file renamed over the target;
 * renaming first could leave an incomplete file after a power loss. A failure before the rename
 * leaves the target as it was.
 */
#include "game/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // One write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable.
bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temporary = path;
    // Stays in the target's directory, because a rename cannot cross file systems.
    temporary += ".tmp";
    auto fail = [&](const char* step) {
        // The message is built first, as unlink may change errno.
        error = Reason(step);
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create the temporary file");
    const char* failedStep = nullptr;
    if (!WriteAll(fd, bytes)) failedStep = "cannot write";
    else if (::fsync(fd) != 0) failedStep = "cannot flush";
    if (failedStep) {
        // Closing may overwrite errno, which fail still needs for its message.
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return fail(failedStep);
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");

    std::filesystem::path directory = path.parent_path();
    // A bare file name has no parent part; its directory is the current one.
    if (directory.empty()) directory = ".";
    if (!SyncDirectory(directory)) {
        // The new file is already in place here; the result only says that the rename may not
        // survive a power loss.
        error = Reason("cannot flush the directory");
        return false;
    }
    return true;
}
