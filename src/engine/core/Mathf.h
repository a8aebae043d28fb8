#pragma once

#include "engine/core/Vector3.h"

namespace engine {

/// Float helpers the game uses for motion and easing.
namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = __builtin_inff();

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
/// t wrapped into [0, length).
float Repeat(float t, float length);
/// An angle in degrees wrapped into [0, 360).
float Angle360(float degrees);
/// Shortest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Sign(float v);

/// The critically damped spring step (omega = 2 / smoothTime, with the
/// polynomial approximation of exp(-omega dt)); never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

}  // namespace Mathf
}  // namespace engine
