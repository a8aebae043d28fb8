#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;
struct ColliderState;

/// A solid or trigger volume on an object. Under a body it is part of that
/// body's shape; with no body above it, it is static and follows its
/// transform when code moves it. `center`, the size fields, `isTrigger` and
/// the enabled flag may be changed at any time: the next physics step (or
/// query) takes them up, and a disabled collider has no contacts.
class Collider : public Component {
public:
    /// The largest radius or length a designer may give a shape, in world units.
    static constexpr float MAX_SIZE = 1000;
    Vector3 center;          ///< in the object's local space
    bool isTrigger = false;  ///< reports overlaps instead of pushing

    /// The body whose shape includes this collider, or null for a static one.
    Rigidbody* attachedRigidbody() const;
    /// The object contacts and queries report: that of the attached body,
    /// else the collider's own.
    GameObject& bodyObject() const;
    /// The point of the collider nearest to `point`; the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    /// The exact volume where the transform places it now.
    WorldShape worldShape() const;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    /// The primitive centred at `worldCenter` with `rotation`, sized by `scale`.
    virtual WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;

    template <class T>
    static void DescribeCommon(Fields<T>& f) {
        f.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
    }

private:
    friend class BulletScene;
    ColliderState* state_ = nullptr;  // while registered with the physics world
};

}  // namespace engine
