/*
 * Works out the bar, the average rate and the time left from two things alone: the count given to
 * Update and the time since construction.
 */
#include "app/simulator/ProgressBar.h"

#include <unistd.h>

#include <string>

namespace app {

// A total of 0 becomes 1, since Update divides by it.
ProgressBar::ProgressBar(int total, std::FILE* out)
    : total_(total > 0 ? total : 1), out_(out), terminal_(isatty(fileno(out))) {}

void ProgressBar::Update(int done) {
    const int tenth = done * 10 / total_;
    // lastTenth_ starts at -1, so Update(0) writes a line too.
    if (!terminal_ && tenth == lastTenth_) return;
    lastTenth_ = tenth;
    constexpr int WIDTH = 30;
    const int filled = done * WIDTH / total_;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    const int left = rate > 0 ? static_cast<int>((total_ - done) / rate + 0.5) : 0;
    const std::string bar = std::string(static_cast<size_t>(filled), '#') + std::string(WIDTH - filled, '.');
    std::fprintf(out_, "%s[%s] %d/%d runs  %.2f runs/s  %d:%02d left%s", terminal_ ? "\r" : "", bar.c_str(), done,
                 total_, rate, left / 60, left % 60, terminal_ ? "  " : "\n");
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (terminal_) std::fputc('\n', out_);
}

}  // namespace app
