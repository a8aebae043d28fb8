#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Object;
class Transform;

/// Starting and killing tweens. A tween changes one value from what it is
/// now (read here, when the tween starts) to `to` over `duration` seconds of
/// scaled time, with the default ease (quad-out) unless set on the returned
/// handle. A duration of 0 or less reaches the end on the first update.
///
/// Every tween has an owner: the object it animates, or the one given to To.
/// Once the owner no longer exists the tween is dropped on its next update
/// without touching anything or running its callback.
///
/// Tweens move in the tween step of the frame (after routines, before the
/// late frame), run by the TweenSystem.
class Tween {
public:
    /// Any value through a getter and a setter. `owner` is the object whose
    /// data they reach (usually `this`); null means they reach nothing that
    /// can go away.
    static Tweener To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration);
    static Tweener To(Object* owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                      Vector2 to, float duration);
    static Tweener To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 to, float duration);
    static Tweener To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration);

    // Transform helpers; the transform is owner and target.
    /// World x.
    static Tweener MoveX(Transform& transform, float to, float duration);
    /// World z.
    static Tweener MoveZ(Transform& transform, float to, float duration);
    static Tweener LocalMoveY(Transform& transform, float to, float duration);
    static Tweener LocalMoveZ(Transform& transform, float to, float duration);
    /// Local rotation to these Euler angles (degrees), each angle turning the
    /// short way round.
    static Tweener LocalRotate(Transform& transform, Vector3 eulerTo, float duration);
    /// Uniform local scale.
    static Tweener Scale(Transform& transform, float to, float duration);
    static Tweener Scale(Transform& transform, Vector3 to, float duration);

    /// Ends every tween whose target is `target`; with `complete` each first
    /// jumps to its end and runs its callback. Returns how many ended.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return KillTargetKey(TweenTargetKey(target), complete);
    }
    /// Ends every tween with this identifier.
    static int KillById(std::string_view id, bool complete = false);
    /// Tweens started and not yet ended.
    static size_t RunningCount();

    /// The low-level start the helpers share (also for other modules'
    /// helpers): `apply` receives `components` floats.
    static Tweener Start(Object* owner, const void* targetKey, uint8_t components, TweenValue from, TweenValue to,
                         float duration, std::function<void(const TweenValue&)> apply);

private:
    static int KillTargetKey(const void* key, bool complete);
};

}  // namespace engine
