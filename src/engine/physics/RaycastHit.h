#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One collider a ray passes into.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    ///< the collider's body, if any
    GameObject* gameObject = nullptr;  ///< the object of the collider's body, else of the collider
};

}  // namespace engine
