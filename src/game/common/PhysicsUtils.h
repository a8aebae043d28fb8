#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {
class Rigidbody;
}

/// Drives rigid bodies towards a wanted velocity (boomerangs, freezer shots, enemies).
class PhysicsUtils {
public:
    /// Called once per physics step: pushes `rigidbody` towards `velocity`
    /// (units/s) with `force` as the limit, clamped to what the body's mass
    /// can take in one step. Only the part of the current velocity along the
    /// target is countered; sideways motion is left alone, and a body already
    /// faster than the target is pushed back. A missing body, a zero force or
    /// a zero wanted velocity does nothing (the body is not braked).
    static void AddForceToReachVelocity(engine::Rigidbody* rigidbody, engine::Vector3 velocity, float force = 1,
                                        engine::ForceMode mode = engine::ForceMode::Force);
};
