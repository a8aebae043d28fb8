#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a solid contact.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  ///< from the other collider towards this one
    float separation = 0;  ///< negative while penetrating
};

/// What `OnCollisionEnter` tells about a new solid contact, seen from one side.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, if any
    GameObject* gameObject = nullptr;  ///< the object of the other's body, else of the other collider
    Vector3 relativeVelocity;          ///< the other's velocity minus this one's, before the contact
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
