#include "engine/render/SceneResolution.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kLongestFrame = 1;  ///< seconds: a longer frame is a pause (a hidden page), not a slow device
constexpr float kSlowTime = 1;          ///< seconds of slow frames before a step down
constexpr float kQuickTime = 3;         ///< seconds of quick frames before a step up
}  // namespace

void SceneResolution::AddFrame(float seconds) {
    if (!(seconds > 0) || seconds > kLongestFrame) return;
    averageFrame_ = averageFrame_ > 0 ? averageFrame_ + (seconds - averageFrame_) * 0.1f : seconds;
    slowFor_ = averageFrame_ > kSlowFrame ? slowFor_ + seconds : 0;
    quickFor_ = averageFrame_ < kQuickFrame ? quickFor_ + seconds : 0;
    if (slowFor_ >= kSlowTime && scale_ > kLowest) {
        scale_ = std::max(kLowest, scale_ - kStep);
        slowFor_ = 0;
    } else if (quickFor_ >= kQuickTime && scale_ < 1) {
        scale_ = std::min(1.0f, scale_ + kStep);
        quickFor_ = 0;
    }
}

}  // namespace engine
