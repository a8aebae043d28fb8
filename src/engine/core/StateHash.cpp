/*
 * Folds object positions and the random state into one running 64-bit hash, so the result depends
 * on the order in which objects and frames are folded.
 */
#include "engine/core/StateHash.h"

#include <bit>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {

void StateHash::Mix(uint64_t word) {
    // FNV-1a over 64-bit words, with a final spread so nearby values part.
    hash_ = (hash_ ^ word) * 0x100000001b3ULL;
    hash_ ^= hash_ >> 29;
}

void StateHash::Fold(const Scene& scene) {
    scene.ForEachObject([this](const GameObject& object) {
        Vector3 p = object.transform().position();
        // Packs the exact bits of x into the low half and y into the high half, so even 0.0 and
        // -0.0 hash differently.
        Mix(std::bit_cast<uint32_t>(p.x) | (static_cast<uint64_t>(std::bit_cast<uint32_t>(p.y)) << 32));
        Mix(std::bit_cast<uint32_t>(p.z));
    });
    Mix(Random::state());
}

std::string StateHash::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace engine
