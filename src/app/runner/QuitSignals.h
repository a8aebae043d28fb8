#pragma once

#include <csignal>

namespace app {

/// Turns SIGINT, SIGTERM and SIGHUP into a request to quit, so that Ctrl-C,
/// a kill or a closed terminal end the game as its own quit does (progress
/// saved, report written). The previous handlers come back when it goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The signal that asked to quit, or 0.
    static int received() { return received_; }
    /// "INT", "TERM" or "HUP": the short name of one of the signals above.
    static const char* Name(int signal);

private:
    static void Handle(int signal);
    static inline volatile std::sig_atomic_t received_ = 0;
    struct sigaction previous_[3];
};

}  // namespace app
