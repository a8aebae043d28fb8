/*
 * Picks random sphere points one coordinate at a time and remaps flat vectors.
 */
#include "game/common/DVector3.h"

#include <cmath>

#include "engine/core/Random.h"

using engine::Random;
using engine::Vector3;

Vector3 DVector3::RandomVectorOnSphere(Vector3 center, float radius) {
    float r = std::fabs(radius);
    float x = Random::Range(-r, r);
    // What x leaves for y² + z²: radius 5 and x = 3 give 16, so y lies in -4..4, and y = 0 makes z
    // 4 or -4.
    float q = radius * radius - x * x;
    float y = Random::Range(-std::sqrt(q), std::sqrt(q));
    float sign = Random::Range(-1.0f, 1.0f) < 0 ? -1.0f : 1.0f;
    float z = sign * std::sqrt(q - y * y);
    // Rounding can leave a square root of a tiny negative number.
    auto finite = [](float v) { return std::isnan(v) ? 0.0f : v; };
    return center + Vector3{finite(x), finite(y), finite(z)};
}

Vector3 DVector3::ConvertToYPlane(Vector3 vector) { return {vector.x, 0, vector.y}; }
