#include "app/simulator/ChildProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace app {

std::optional<pid_t> ChildProcesses::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                           const std::filesystem::path& output, std::string& error) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t id = 0;
    const int status = posix_spawn(&id, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        error = "cannot start " + program.string() + ": " + std::strerror(status);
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
