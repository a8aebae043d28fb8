#pragma once

#include "engine/core/Vector3.h"

/// Vector helpers: random points on a sphere, vectors laid on the ground.
class DVector3 {
public:
    /// A point on the sphere of radius |radius| around `center`, from three
    /// draws of the game's random generator (x, then y on the remaining
    /// circle, then the side of z). Not spread evenly over the sphere.
    static engine::Vector3 RandomVectorOnSphere(engine::Vector3 center, float radius);
    /// (x, y, z) to (x, 0, y): a screen-like vector laid on the ground plane.
    static engine::Vector3 ConvertToYPlane(engine::Vector3 vector);
};
