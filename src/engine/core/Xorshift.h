#pragma once

#include <cstdint>

namespace engine {

/// A small random sequence of its own for what is only seen (particles,
/// sparks, shake, lightning), so drawing never moves the game's seeded
/// generator. The same seed gives the same sequence on every platform.
struct Xorshift {
    uint32_t state = 0x9E3779B9u;  ///< never 0

    /// In [0, 1).
    float Next01() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) * (1.0f / 16777216.0f);
    }
    /// In [-1, 1).
    float NextSigned() { return Next01() * 2 - 1; }
};

}  // namespace engine
