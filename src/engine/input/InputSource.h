#pragma once

#include <cstdint>

namespace engine {

/// Something that plays the game instead of (or besides) the player: a
/// script, the autopilot. The input step asks each source once per frame,
/// before it applies the queued events.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Queues this frame's events with Input::Queue...; `frame` counts from 1.
    virtual void Produce(uint64_t frame) = 0;
};

}  // namespace engine
