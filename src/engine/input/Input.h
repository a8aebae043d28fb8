#pragma once

#include <bitset>
#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// What the player does with the pointer and the keys, as this frame sees
/// it. Sources queue raw events at any time; the input step at the start of
/// each frame (InputSystem) applies them. A press and its release never
/// land in the same frame: an event that would undo an edge already seen
/// this frame waits for the next one, so every tap is seen pressed for at
/// least one frame.
class Input {
public:
    static constexpr int kButtons = 3;

    /// The button went down during this frame.
    static bool GetMouseButtonDown(int button);
    /// The button is down (including the frame in which it went down).
    static bool GetMouseButton(int button);
    /// The button came up during this frame.
    static bool GetMouseButtonUp(int button);
    /// The pointer in screen pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition();
    /// The key went down during this frame.
    static bool GetKeyDown(KeyCode key);

    // Raw events, applied at the next input step.
    static void QueuePointerDown(Vector2 position, int button = 0);
    static void QueuePointerUp(Vector2 position, int button = 0);
    static void QueuePointerMove(Vector2 position);
    static void QueueKeyDown(KeyCode key);
    static void Queue(const InputEvent& event);
    /// Hears every event in the frame it takes effect (a recorder); one listener, none after Reset.
    static void SetListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }

    /// Forgets every state and queued event (a new engine starts clean).
    static void Reset();
    /// The input step: clears this frame's edges and applies queued events.
    static void ApplyQueued();

private:
    /// False when the event must wait for the next frame.
    static bool Apply(const InputEvent& event);

    // Beyond this many waiting events new ones are dropped (nobody polls).
    static constexpr size_t kMaxQueued = 1024;

    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline Vector2 position_;
    static inline std::bitset<kKeyCodeCount> keysDown_;
    static inline std::vector<InputEvent> queue_;
    static inline std::function<void(const InputEvent&)> listener_;
};

}  // namespace engine
