#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound ready to play: mono samples in -1..1 at the mixer's rate, and how
/// often it may start.
struct AudioClip {
    std::string name;            ///< the path it was loaded from ("Sounds/Shot")
    std::vector<float> samples;
    int sampleRate = 48000;
    /// Starts allowed per second, so a gun's rattle or a crowd of deaths stays
    /// pleasant; 0 for no limit.
    float maxStartsPerSecond = 0;
    int id = 0;  ///< unique per loaded clip; the mixer keys its per-clip state by it

    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace engine
