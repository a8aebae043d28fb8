#pragma once

#include <chrono>
#include <cstdio>

namespace app {

/// The simulation's progress on the terminal: runs done of all, a bar, the
/// rate and the time left. On a terminal it redraws one line in place;
/// into a file or a pipe it writes a line at every tenth of the way.
class ProgressBar {
public:
    ProgressBar(int total, std::FILE* out);
    void Update(int done);
    /// Ends the line drawn in place.
    void Finish();

private:
    int total_;
    std::FILE* out_;
    bool terminal_;
    int lastTenth_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace app
