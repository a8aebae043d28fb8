#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// Base of everything that lives in a scene (objects and components). Each
/// one owns a slot in a handle table; `Ref<T>` holds the slot and its
/// generation, so a handle to something removed reads false instead of
/// dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

    /// The live object in a slot with that generation, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= handleCount_) return nullptr;
        const Handle& h = handles_[slot];
        return h.generation == generation ? h.object : nullptr;
    }

private:
    struct Handle {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    friend struct HandleTable;
    // The table's entries where an inline Resolve reads them: every contact,
    // tween and most components' frames read a Ref.
    static inline const Handle* handles_ = nullptr;
    static inline size_t handleCount_ = 0;

    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace engine
