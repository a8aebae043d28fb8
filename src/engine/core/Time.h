#pragma once

#include <cstdint>

namespace engine {

/// Game time as the current frame sees it. Only the frame loop advances it;
/// nothing in the game reads the wall clock, so headless runs repeat exactly.
class Time {
public:
    /// Scaled frame time (clamped to 1/3 s before scaling); inside a physics
    /// step it is the fixed step.
    static float deltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ * timeScale_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Scaled seconds since the engine started.
    static double time() { return time_; }
    /// Unscaled seconds since the engine started.
    static double unscaledTime() { return unscaledTime_; }
    /// 1 during the first frame.
    static uint64_t frameCount() { return frameCount_; }

    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float unscaledDelta);

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float smoothDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = kFixedDeltaTime;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace engine
