#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every behaviour on an object. Override the moments you need; the
/// engine calls them in the frame order documented in Engine.h.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    /// Kept beside the object: most moments start by reading it.
    Transform& transform() const { return *transform_; }

    /// A disabled component receives no start, frame, late-frame or
    /// physics-step calls; it still gets contacts' destruction and notifications.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs the routine at once up to its first wait; it then resumes in the
    /// frame's routine steps and stops when this component goes away or its
    /// object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// The moments a component is visited for only when it overrides them.
    /// The engine's own versions mark the moment as not handled, so after one
    /// call a component leaves that moment's list (an override must not call
    /// them).
    enum Moment : uint8_t {
        kPhysicsStep = 1,
        kFrame = 2,
        kLateFrame = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kCollisionEnter = 32,
    };
    bool Handles(Moment moment) const { return (unhandled_ & moment) == 0; }

    // Lifecycle moments.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() { unhandled_ |= kFrame; }
    virtual void OnLateFrame() { unhandled_ |= kLateFrame; }
    virtual void OnPhysicsStep() { unhandled_ |= kPhysicsStep; }
    virtual void OnTriggerEnter(Collider&) { unhandled_ |= kTriggerEnter; }
    virtual void OnTriggerStay(Collider&) { unhandled_ |= kTriggerStay; }
    virtual void OnCollisionEnter(Collision&) { unhandled_ |= kCollisionEnter; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    void RefreshRunnable();
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's
    uint32_t sceneIndex_ = 0;         // in the scene's creation-order list
    uint32_t momentIndex_[3] = {};   // in its physics-step, frame and late-frame lists
    uint8_t unhandled_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool runnable_ = false;  // started, enabled and active: cached for the frame loops
    bool destroyRequested_ = false;
    bool removing_ = false;
};

}  // namespace engine
