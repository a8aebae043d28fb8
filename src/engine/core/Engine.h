#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

/// A part of the engine that takes its turn in the frame (input, physics,
/// tweens, rendering). Each phase is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 1: read the platform, a script or the autopilot.
    virtual void PollInput() {}
    /// Inside step 3, once per fixed step, after every OnPhysicsStep.
    virtual void StepPhysics(float step) { (void)step; }
    /// Step 6: tweens.
    virtual void Animate() {}
    /// Step 8.
    virtual void Render() {}
    /// After the objects of an unloaded scene have been removed.
    virtual void OnSceneUnloaded() {}
};

/// The host: owns the scene, the routines and the systems, and runs frames.
///
/// One frame, in this order:
///  1. Poll input.
///  2. OnStart of components created since the last frame (creation order).
///  3. Physics: the scaled frame time fills an accumulator; per fixed step of
///     0.02 s, OnPhysicsStep of every component, then the physics system's
///     step with its contact callbacks. At most kMaxPhysicsSteps a frame:
///     the time beyond is dropped, so a slow frame slows play down instead
///     of making the next frames slower still.
///  4. OnFrame of every active component, in creation order.
///  5. Routines waiting for seconds (scaled or real) or the next frame.
///  6. Tweens.
///  7. OnLateFrame.
///  8. Render.
///  9. Routines waiting for the end of the frame (screen capture).
/// 10. Removal of destroyed objects, then a pending scene load.
class Engine {
public:
    static constexpr int kMaxPhysicsSteps = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    Scene& scene() { return scene_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        found_.clear();
        return ref;
    }
    /// The first system that is a T, or null. Every collider made and every
    /// physics query asks, so each type's answer is kept until a system is
    /// added (or the engine is being torn down).
    template <class T>
    T* GetSystem() const {
        const size_t slot = SystemSlot<T>();
        if (slot < found_.size() && found_[slot].known) return static_cast<T*>(found_[slot].system);
        T* system = nullptr;
        for (const auto& s : systems_)
            if ((system = dynamic_cast<T*>(s.get()))) break;
        if (!tearingDown_) {
            if (slot >= found_.size()) found_.resize(slot + 1);
            found_[slot] = {true, system};
        }
        return system;
    }

    /// Runs one frame that lasted `unscaledDelta` seconds of real (or
    /// virtual) time.
    void RunFrame(float unscaledDelta);

    void SendApplicationPause(bool paused) { scene_.BroadcastApplicationPause(paused); }
    void SendApplicationQuit() { scene_.BroadcastApplicationQuit(); }
    /// Asks the driver to stop after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class SceneManager;
    void StepPhysics();
    void NotifySceneUnloaded() {
        for (auto& s : systems_) s->OnSceneUnloaded();
    }

    /// A number of its own for each type of system asked for.
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = nextSystemSlot_++;
        return slot;
    }
    static inline std::atomic<size_t> nextSystemSlot_ = 0;
    struct Found {
        bool known = false;
        void* system = nullptr;  // the T* of the slot's type
    };
    mutable std::vector<Found> found_;  // by slot
    bool tearingDown_ = false;

    static inline Engine* current_ = nullptr;
    Scene scene_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    float physicsAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
