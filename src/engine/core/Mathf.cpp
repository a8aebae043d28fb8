/*
 * Scalar helpers for clamping, easing, wrapping angles and rounding, plus a damped spring step for
 * floats and vectors. The angle functions build on Repeat, and both SmoothDamp overloads share
 * DampFactor. Nothing is remembered between calls: the spring's only lasting state is the velocity
 * passed by reference, which the caller keeps for the next step.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    // Within one step of the target the target itself is returned, so repeated calls land on it
    // exactly. With maxDelta 2, 5 towards 10 gives 7, and 9 gives 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// floor, unlike truncation, wraps negative values upwards: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Angle360(float degrees) {
    float a = Repeat(degrees, 360.0f);
    // A tiny negative angle such as -1e-6 rounds to exactly 360 once 360 is added, and must read
    // as 0.
    return a >= 360.0f ? 0.0f : a;
}

float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.0f);
    // From 350 to 10, d is 20; from 10 to 350 it is 340, which becomes -20.
    return d > 180.0f ? d - 360.0f : d;
}

bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 1 and a fixed 1e-6 below it, so values near zero
    // can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

namespace {
float DampFactor(float omega, float dt) {
    float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = DampFactor(omega, deltaTime);
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. The target is then moved to match,
    // which is why the real one is kept in goal.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result has passed the goal from either side: 0 towards 10 reaching 10.2, or 10
    // towards 0 reaching -0.2. The velocity is cleared too, or it would carry the next step past
    // the goal.
    if ((goal - current > 0) == (result > goal)) {
        result = goal;
        velocity = 0;
    }
    return result;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = DampFactor(omega, deltaTime);
    Vector3 goal = target;
    Vector3 change = Vector3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Past the goal: stop there rather than overshoot.
    if (Vector3::Dot(goal - current, result - goal) > 0) {
        result = goal;
        velocity = Vector3::zero();
    }
    return result;
}

}  // namespace engine::Mathf
