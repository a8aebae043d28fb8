#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double until = 0;          ///< clock value to reach, for the second waits
    uint64_t notBeforeFrame = 0;  ///< never resumes in the frame that started the wait
};

/// A timed routine: a C++20 coroutine owned by a component.
///
///     engine::Routine Door::OpenLater() {
///         co_await engine::WaitSeconds(1.5f);
///         Open();
///     }
///     StartRoutine(OpenLater());
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

using RoutineId = uint64_t;

namespace detail {
/// Frame counter and clocks as the routine waits see them.
uint64_t RoutineFrame();
double RoutineScaledClock();
double RoutineRealClock();

struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w.kind = kind;
        w.notBeforeFrame = RoutineFrame() + (kind == RoutineWait::Kind::EndOfFrame ? 0 : 1);
        if (kind == RoutineWait::Kind::ScaledSeconds) w.until = RoutineScaledClock() + seconds;
        if (kind == RoutineWait::Kind::RealSeconds) w.until = RoutineRealClock() + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of scaled game time (stands still at time scale 0).
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {RoutineWait::Kind::ScaledSeconds, seconds};
}
/// Waits the given seconds of real (unscaled) time.
inline detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds};
}
/// Resumes in the next frame's routine step.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, 0}; }
/// Resumes after this frame has been rendered (screen capture happens here).
inline detail::WaitAwaiter EndOfFrame() { return {RoutineWait::Kind::EndOfFrame, 0}; }

}  // namespace engine
