/*
 * Keeps one append-only descriptor, with -1 for closed, and pushes bytes to it without a buffer of
 * its own.
 */
#include "engine/core/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) return true;
    error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return false;
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // The system may take only part: 4 of 10 bytes leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace engine
