/*
 * Opens a file, checks the open descriptor and reads it in chunks up to a size limit. Checking the
 * descriptor rather than the path ensures that the file examined is the one read.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}
}  // namespace

RegularFile::Outcome RegularFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes,
                                       std::string& error) {
    // Not blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later calls may change errno.
        const int reason = errno;
        error = std::strerror(reason);
        if (reason == ENOENT || reason == ENOTDIR) return Outcome::Missing;
        // ELOOP is a symlink loop; ENXIO comes from opening a socket, for example.
        return reason == ELOOP || reason == ENXIO ? Outcome::Refused : Outcome::Unreadable;
    }
    struct FileCloser {
        int fd;
        // Closes the descriptor on every later way out, including an exception while bytes grows.
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return Outcome::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return Outcome::Refused;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Checked before reserve, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = TooLarge(size, maxBytes);
        return Outcome::Refused;
    }
    // Earlier failures leave the caller's old content in place; a failure in the loop leaves the
    // part read so far.
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so it is repeated.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return Outcome::Unreadable;
        }
        // Only a read of zero bytes ends the loop, not the reported size, so a file that shrinks
        // or grows meanwhile is still read to its end within the limit.
        if (got == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = TooLarge(bytes.size() + static_cast<std::size_t>(got), maxBytes);
            return Outcome::Refused;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return Outcome::Read;
}

}  // namespace engine
