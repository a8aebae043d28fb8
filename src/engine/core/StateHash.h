#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Scene;

/// A fingerprint of a whole run: folded once a frame over the world position
/// of every object and the random generator's state. Two runs with the same
/// seed, input and binary end with the same value; any drift shows.
class StateHash {
public:
    void Fold(const Scene& scene);
    uint64_t value() const { return hash_; }
    /// Sixteen hexadecimal digits.
    std::string hex() const;

private:
    void Mix(uint64_t word);

    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace engine
