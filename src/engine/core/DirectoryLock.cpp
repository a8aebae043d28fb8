/*
 * Opens or creates the lock file, tries to lock it without waiting, and gives the descriptor to an
 * object whose destructor closes it, which releases the lock.
 */
#include "engine/core/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DirectoryLock> DirectoryLock::Take(const std::filesystem::path& directory, bool& busy,
                                                   std::string& error) {
    busy = false;
#ifdef __EMSCRIPTEN__
    // A page has its own storage; keeping its tabs apart is the page's affair.
    (void)directory;
    (void)error;
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(-1));
#endif
    const std::filesystem::path file = directory / FILE_NAME;
    // O_NOFOLLOW makes a symbolic link under this name fail to open. O_CLOEXEC keeps a program
    // started by exec from inheriting the descriptor and holding the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        busy = errno == EWOULDBLOCK;
        error = busy ? "another copy of the game uses " + directory.string()
                     : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
