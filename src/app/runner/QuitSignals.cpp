#include "app/runner/QuitSignals.h"

namespace app {

namespace {
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
}

QuitSignals::QuitSignals() {
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = &QuitSignals::Handle;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
    // A parent may hand them over blocked (and one may already wait): they reach the handler now.
    sigset_t quitting;
    sigemptyset(&quitting);
    for (int signal : kSignals) sigaddset(&quitting, signal);
    sigprocmask(SIG_UNBLOCK, &quitting, nullptr);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

void QuitSignals::Handle(int signal) { received_ = signal; }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGINT: return "INT";
    case SIGTERM: return "TERM";
    case SIGHUP: return "HUP";
    default: return "?";
    }
}

}  // namespace app
