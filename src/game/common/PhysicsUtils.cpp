/*
 * Turns a wanted velocity into one AddForce call, scaled by the gap between wanted and current
 * speed.
 */
#include "game/common/PhysicsUtils.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void PhysicsUtils::AddForceToReachVelocity(engine::Rigidbody* rigidbody, Vector3 velocity, float force,
                                           engine::ForceMode mode) {
    if (!rigidbody || force == 0 || velocity.magnitude() == 0) return;
    Vector3 direction = velocity.normalized();
    // Force times the velocity gap is applied for one step, so mass / step closes the gap exactly
    // in Force mode: mass 2 and a 0.02 s step give 100. A larger factor would overshoot.
    float limit = rigidbody->mass / engine::Time::fixedDeltaTime();
    if (force < -limit)
        force = -limit;
    else if (force > limit)
        force = limit;
    // Drag eats into the body's speed every step: aim a little beyond.
    Vector3 target = velocity + direction * 0.2f * rigidbody->drag;
    Vector3 current = rigidbody->velocity();
    if (current.magnitude() == 0) {
        rigidbody->AddForce(target * force, mode);
        return;
    }
    // With a target of 10 along x and a current velocity of (4, 3, 0), along is (4, 0, 0) and the
    // push is 6 * force on x.
    float length = target.magnitude();
    Vector3 along = length > 0 ? target.normalized() * (Vector3::Dot(current, target) / length) : Vector3::zero();
    rigidbody->AddForce((target - along) * force, mode);
}
