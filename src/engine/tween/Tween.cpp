/*
 * Turns each request for a tween into a call on the current tween manager. The To overloads read
 * the start value through the getter and wrap the typed setter in a function that takes packed
 * floats; the transform helpers read the start from the transform and write through a captured
 * pointer. Both paths end in Start, which registers the tween and returns a handle to it. With no
 * manager running, a start logs an error and returns an inactive handle, while the kill and count
 * calls return 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Unused floats are filled with 0. The component count that travels with the packed values tells
// the manager how many of them to interpolate.
TweenValue Pack(float v) { return {{v, 0, 0, 0}}; }
TweenValue Pack(Vector2 v) { return {{v.x, v.y, 0, 0}}; }
TweenValue Pack(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }

Vector2 AsVector2(const TweenValue& t) { return {t.v[0], t.v[1]}; }
Vector3 AsVector3(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
Color AsColor(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }

// The common tail of the To overloads. The getter runs once, here, and only after both functions
// are known to be set, because calling an empty std::function throws.
template <class V>
Tweener StartFromGetter(Object* owner, uint8_t components, const std::function<V()>& getter,
                        std::function<void(const TweenValue&)> apply, V to, float duration) {
    if (!getter || !apply) {
        Debug::LogError("A tween needs a getter and a setter: the tween is ignored");
        return {};
    }
    return Tween::Start(owner, nullptr, components, Pack(getter()), Pack(to), duration, std::move(apply));
}

}  // namespace

Tweener Tween::Start(Object* owner, const void* targetKey, uint8_t components, TweenValue from, TweenValue to,
                     float duration, std::function<void(const TweenValue&)> apply) {
    TweenManager* manager = TweenManager::current();
    if (!manager) {
        Debug::LogError("No tween system is running: the tween is ignored");
        // A default handle has serial 0, which the manager never finds, so setters chained onto
        // the failed start do nothing.
        return {};
    }
    TweenManager::Handle h = manager->Start(owner, components, from, to, duration, std::move(apply));
    Tweener tweener(h.slot, h.serial);
    // The manager clears the target while filling the slot, so the key has to be set afterwards,
    // through the new handle.
    return tweener.SetTargetKey(targetKey);
}

Tweener Tween::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    std::function<void(const TweenValue&)> apply;
    // An empty setter must leave apply empty. Wrapped in the lambda it would look like a valid
    // function, pass the check in StartFromGetter and throw when the tween first moves.
    if (setter) apply = [set = std::move(setter)](const TweenValue& t) { set(t.v[0]); };
    return StartFromGetter(owner, 1, getter, std::move(apply), to, duration);
}

Tweener Tween::To(Object* owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                  float duration) {
    std::function<void(const TweenValue&)> apply;
    if (setter) apply = [set = std::move(setter)](const TweenValue& t) { set(AsVector2(t)); };
    return StartFromGetter(owner, 2, getter, std::move(apply), to, duration);
}

Tweener Tween::To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                  float duration) {
    std::function<void(const TweenValue&)> apply;
    if (setter) apply = [set = std::move(setter)](const TweenValue& t) { set(AsVector3(t)); };
    return StartFromGetter(owner, 3, getter, std::move(apply), to, duration);
}

Tweener Tween::To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration) {
    std::function<void(const TweenValue&)> apply;
    if (setter) apply = [set = std::move(setter)](const TweenValue& t) { set(AsColor(t)); };
    return StartFromGetter(owner, 4, getter, std::move(apply), to, duration);
}

// The transform helpers capture the raw transform: the manager checks that
// its owner (the same transform) still exists before every apply.

namespace {
/// One coordinate of the world (or local) position.
Tweener MoveAxis(Transform& transform, float Vector3::*axis, bool world, float to, float duration) {
    // The same reader serves the start value and every later step, so both use the same space,
    // world or local.
    auto read = [world](const Transform& t) { return world ? t.position() : t.localPosition(); };
    return Tween::Start(&transform, TweenTargetKey(&transform), 1, Pack(read(transform).*axis), Pack(to), duration,
                        [t = &transform, axis, world, read](const TweenValue& v) {
                            // The position is read again at each step and only one coordinate
                            // replaced. MoveX and MoveZ can therefore run on one transform
                            // together without either undoing the other's progress.
                            Vector3 p = read(*t);
                            p.*axis = v.v[0];
                            world ? t->SetPosition(p) : t->SetLocalPosition(p);
                        });
}
}  // namespace

Tweener Tween::MoveX(Transform& transform, float to, float duration) {
    return MoveAxis(transform, &Vector3::x, true, to, duration);
}
Tweener Tween::MoveZ(Transform& transform, float to, float duration) {
    return MoveAxis(transform, &Vector3::z, true, to, duration);
}
Tweener Tween::LocalMoveY(Transform& transform, float to, float duration) {
    return MoveAxis(transform, &Vector3::y, false, to, duration);
}
Tweener Tween::LocalMoveZ(Transform& transform, float to, float duration) {
    return MoveAxis(transform, &Vector3::z, false, to, duration);
}

Tweener Tween::LocalRotate(Transform& transform, Vector3 eulerTo, float duration) {
    // Each angle goes the short way: the end is the start plus the shortest
    // signed difference, and the Euler angles are interpolated.
    Vector3 from = transform.localEulerAngles();
    // The end may lie outside 0 to 360. From 350 to 10 the difference is +20, so the tween runs
    // from 350 to 370 instead of going back through 180.
    Vector3 to{from.x + Mathf::DeltaAngle(from.x, eulerTo.x), from.y + Mathf::DeltaAngle(from.y, eulerTo.y),
               from.z + Mathf::DeltaAngle(from.z, eulerTo.z)};
    return Start(&transform, TweenTargetKey(&transform), 3, Pack(from), Pack(to), duration,
                 [t = &transform](const TweenValue& v) { t->SetLocalEulerAngles(AsVector3(v)); });
}

Tweener Tween::Scale(Transform& transform, float to, float duration) {
    // The start need not be uniform, since each component is interpolated by itself: from (1, 2,
    // 1) to 3, an eased fraction of 0.5 gives (2, 2.5, 2).
    return Scale(transform, Vector3(to, to, to), duration);
}

Tweener Tween::Scale(Transform& transform, Vector3 to, float duration) {
    return Start(&transform, TweenTargetKey(&transform), 3, Pack(transform.localScale()), Pack(to), duration,
                 [t = &transform](const TweenValue& v) { t->SetLocalScale(AsVector3(v)); });
}

int Tween::KillTargetKey(const void* key, bool complete) {
    TweenManager* manager = TweenManager::current();
    return manager ? manager->KillTarget(key, complete) : 0;
}

int Tween::KillById(std::string_view id, bool complete) {
    TweenManager* manager = TweenManager::current();
    return manager ? manager->KillId(id, complete) : 0;
}

size_t Tween::RunningCount() {
    TweenManager* manager = TweenManager::current();
    return manager ? manager->runningCount() : 0;
}

}  // namespace engine
