/*
 * Collects the forces code applies to a body and ties the body's lifetime to the physics world.
 * AddForce only adds to two pending sums, leaving velocity_ untouched until a step. Creation
 * registers the body if a world exists, and destruction unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kSmallestMass = 1e-7f;
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

// A NaN mass fails the comparison too, so the result is always positive and safe to divide by.
float Rigidbody::effectiveMass() const { return mass > kSmallestMass ? mass : kSmallestMass; }

// Calls add up, and mass is read at the call, not at the step. With mass 2 and force 10, Force
// adds 5 to the acceleration and Impulse adds 5 to the velocity change; the other two modes add
// the full 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / effectiveMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / effectiveMass(); break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::OnCreate() {
    // Written as a negation so that NaN also warns. The field keeps its value; effectiveMass()
    // substitutes the small one on each use.
    if (!(mass > 0))
        Debug::LogWarning("Rigidbody on '" + gameObject().name() + "': mass must be above 0; using a tiny one");
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Register(*this);
}

void Rigidbody::OnDestroy() {
    // Without state_ the body is not registered, so there is nothing to undo.
    if (!state_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Unregister(*this);
}

}  // namespace engine
