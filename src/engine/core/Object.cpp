/*
 * Gives each Object a slot in one shared table and frees it on destruction, reusing freed slots
 * before growing.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

// One table for the process: handles stay unique across scenes and engines.
struct HandleTable {
    std::vector<Object::Handle> entries;
    std::vector<uint32_t> freeSlots;

    void Grow() {
        // Growing may move the entries, so the pointer and count that Resolve reads must be set
        // again.
        entries.push_back({});
        Object::handles_ = entries.data();
        Object::handleCount_ = entries.size();
    }
};

namespace {
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(t.entries.size());
        t.Grow();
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
    // A handle taken at generation 1 stops matching once this makes it 2, even after the slot is
    // reused.
    ++e.generation;
    t.freeSlots.push_back(slot_);
}

}  // namespace engine
