/*
 * Gives each Object a slot in a shared table for its lifetime and turns a slot and generation back
 * into a pointer. Freed slots are reused, last freed first, so the generation is what tells an old
 * occupant from a new one.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct HandleEntry {
    Object* object = nullptr;
    // Starts at 1, since Ref uses 0 for no object.
    uint32_t generation = 1;
};

// One table for the process: handles stay unique across scenes and engines.
struct HandleTable {
    std::vector<HandleEntry> entries;
    std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
    // Built on first use, so even an Object constructed during static initialization finds it
    // ready.
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back({});
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.entries[slot_].object = this;
    generation_ = t.entries[slot_].generation;
}

Object::~Object() {
    auto& t = Table();
    auto& e = t.entries[slot_];
    e.object = nullptr;
    // Outdates existing handles before the slot is reused: slot 3, generation 1 no longer matches
    // once the entry is at 2.
    ++e.generation;
    t.freeSlots.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot >= t.entries.size()) return nullptr;
    const auto& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

}  // namespace engine
