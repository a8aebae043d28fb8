#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

/// Programs started beside this one, each writing its output to a file of
/// its own, and waited for one at a time. Each is sent SIGTERM when this
/// process ends, however it ends, so none plays on as an orphan.
class ChildProcesses {
public:
    struct Ended {
        pid_t id;
        int exitCode;  ///< 128 + the signal for one that was killed
    };

    /// Starts `program` with `args`; its id, or nothing with `error` set.
    std::optional<pid_t> Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                               const std::filesystem::path& output, std::string& error);
    /// Waits until one ends; nothing when none runs or a signal came first.
    std::optional<Ended> WaitOne();
    /// Sends a signal to every one still running.
    void SignalAll(int signal) const;
    size_t running() const { return running_.size(); }

private:
    std::set<pid_t> running_;
};

}  // namespace app
