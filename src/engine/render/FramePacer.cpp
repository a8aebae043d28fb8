#include "engine/render/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer() : last_(Clock::now()) {}

float FramePacer::Tick(int targetFrameRate) {
    if (first_) {
        first_ = false;
        last_ = Clock::now();
        return 1.0f / 60.0f;
    }
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the loop; a wait would only block the page.
    (void)targetFrameRate;
#else
    if (targetFrameRate > 0) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        std::this_thread::sleep_until(due);
    }
#endif
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace engine
