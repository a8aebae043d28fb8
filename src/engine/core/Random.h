#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

/// The one seeded random generator of the game. Its sequence depends only on
/// the seed, on every platform, so a seeded headless run repeats exactly.
class Random {
public:
    static void InitState(uint32_t seed);
    /// An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
    /// A point inside the unit sphere.
    static Vector3 insideUnitSphere();
    /// A point on the unit sphere.
    static Vector3 onUnitSphere();
    /// The generator's whole state, for checks that two runs drew alike.
    static uint64_t state() { return state_; }

private:
    static uint32_t NextBits();
    static uint64_t state_;
};

}  // namespace engine
