#include "app/simulator/ChildProcesses.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace app {

namespace {
/// In the child, between fork and exec (async-signal-safe calls only): it ends
/// with its parent, however that ends, a kill -9 included.
[[noreturn]] void BecomeChild(pid_t parent, const char* program, char* const* argv, const char* output, int report) {
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);  // the parent is already gone
    const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && dup2(fd, STDOUT_FILENO) >= 0 && dup2(fd, STDERR_FILENO) >= 0) execve(program, argv, environ);
    const int reason = errno;
    (void)!write(report, &reason, sizeof reason);
    _exit(127);
}
}  // namespace

std::optional<pid_t> ChildProcesses::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                           const std::filesystem::path& output, std::string& error) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The child tells why it could not start through a pipe that closes at its exec.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot start a run: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t parent = getpid();
    const pid_t id = fork();
    if (id == 0) BecomeChild(parent, program.c_str(), argv.data(), output.c_str(), report[1]);
    close(report[1]);
    int reason = id < 0 ? errno : 0;
    if (id > 0) {
        ssize_t got;
        do got = read(report[0], &reason, sizeof reason);
        while (got < 0 && errno == EINTR);
        if (got == static_cast<ssize_t>(sizeof reason)) waitpid(id, nullptr, 0);
        else reason = 0;
    }
    close(report[0]);
    if (reason != 0) {
        error = "cannot start " + program.string() + ": " + std::strerror(reason);
        return std::nullopt;
    }
    running_.insert(id);
    return id;
}

std::optional<ChildProcesses::Ended> ChildProcesses::WaitOne() {
    while (!running_.empty()) {
        int status = 0;
        const pid_t id = waitpid(-1, &status, 0);
        if (id < 0) {
            if (errno == EINTR) return std::nullopt;
            running_.clear();  // none of ours is left to wait for
            return std::nullopt;
        }
        if (running_.erase(id) == 0) continue;
        return Ended{id, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
    }
    return std::nullopt;
}

void ChildProcesses::SignalAll(int signal) const {
    for (pid_t id : running_) kill(id, signal);
}

}  // namespace app
