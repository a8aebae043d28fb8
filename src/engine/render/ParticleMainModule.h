#pragma once

#include "engine/core/Color.h"

namespace engine {

/// The settings of a particle system as a whole (`ParticleSystem::main()`).
struct ParticleMainModule {
    float duration = 1;          ///< seconds of one emission cycle
    bool loop = false;           ///< start a new cycle when one ends
    Color startColor = Color::white();
    float startLifetime = 0.6f;  ///< seconds a particle lives
    float startSpeed = 4;        ///< metres per second, outwards
    float startSize = 0.3f;      ///< metres across
    float gravity = 0;           ///< metres per second squared, downwards
};

}  // namespace engine
