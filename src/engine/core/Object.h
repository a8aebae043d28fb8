#pragma once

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
    static Object* Resolve(uint32_t slot, uint32_t generation);

private:
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace engine
