/*
 * Every random value comes from NextBits, which advances one shared state. The sequence therefore
 * depends on the number and order of draws as well as the seed: adding a draw shifts all later
 * results.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

// Used until InitState is called, so an unseeded run repeats too.
uint64_t Random::state_ = 0x853c49e6748fea9bULL;

void Random::InitState(uint32_t seed) {
    // SplitMix64 spreads small seeds over the whole state.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    state_ = z ^ (z >> 31);
}

uint32_t Random::NextBits() {
    // PCG32 (XSH RR).
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift valid when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the state does not move.
    if (max <= min) return min;
    // Widened first because the full int range spans 4294967295, which overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

float Random::value() { return static_cast<float>(NextBits() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::onUnitSphere() {
    // Equal steps in z cover equal areas of a sphere, so points do not crowd at the poles.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2 * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
// 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
