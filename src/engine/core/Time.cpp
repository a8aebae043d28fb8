/*
 * Advances the game clocks once a frame from the delta passed to BeginFrame, and lends them to
 * routines through the detail functions.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Routine.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0;
    fixedDeltaTime_ = kFixedDeltaTime;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // A 0.5 s frame at scale 1 moves time_ by 1/3 s but unscaledTime_ by the full 0.5 s.
    deltaTime_ = std::min(unscaledDelta, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    // The first frame seeds the average; later ones move it a fifth of the way towards the new
    // delta.
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
}

namespace detail {
uint64_t RoutineFrame() { return Time::frameCount(); }
double RoutineScaledClock() { return Time::time(); }
double RoutineRealClock() { return Time::unscaledTime(); }
}  // namespace detail

}  // namespace engine
