/*
 * Turns queued raw events into the button, key and pointer state that the getters report for a
 * frame. Queue filters and merges events as they arrive; ApplyQueued then clears the last frame's
 * edges and feeds the queue in order to Apply until one must wait. All state is static, so there
 * is one input for the whole process and Reset clears it between uses.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {
// Guards the indexing of the button arrays, both for queries and for queued events.
bool ValidButton(int button) { return button >= 0 && button < Input::kButtons; }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && down_[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && held_[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && up_[button]; }
Vector3 Input::mousePosition() { return {position_.x, position_.y, 0}; }
bool Input::GetKeyDown(KeyCode key) { return keysDown_.test(static_cast<size_t>(key)); }

void Input::QueuePointerDown(Vector2 position, int button) {
    // The key is only filler here; Apply reads it for KeyDown alone.
    Queue({InputEvent::Type::PointerDown, position, button, KeyCode::A});
}
void Input::QueuePointerUp(Vector2 position, int button) {
    Queue({InputEvent::Type::PointerUp, position, button, KeyCode::A});
}
void Input::QueuePointerMove(Vector2 position) { Queue({InputEvent::Type::PointerMove, position, 0, KeyCode::A}); }
void Input::QueueKeyDown(KeyCode key) { Queue({InputEvent::Type::KeyDown, {}, 0, key}); }

void Input::Queue(const InputEvent& event) {
    if (event.type != InputEvent::Type::KeyDown && !ValidButton(event.button)) return;
    // Whatever the source, a position that is no number never reaches the game.
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) return;
    // Only the latest of consecutive moves matters.
    if (event.type == InputEvent::Type::PointerMove && !queue_.empty() &&
        queue_.back().type == InputEvent::Type::PointerMove) {
        // The merged move keeps its place in the queue, so a press queued before it still comes
        // first.
        queue_.back().position = event.position;
        return;
    }
    if (queue_.size() < kMaxQueued) queue_.push_back(event);
}

void Input::Reset() {
    for (int b = 0; b < kButtons; ++b) held_[b] = down_[b] = up_[b] = false;
    position_ = {};
    keysDown_.reset();
    queue_.clear();
    // A listener has to be set after the reset, or it is lost.
    listener_ = nullptr;
}

bool Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            // A press and release queued together take two frames: the press sets down_, so the
            // release returns false here and is applied in the next step, once down_ is cleared.
            if (down_[e.button] || up_[e.button]) return false;
            position_ = e.position;
            // A second press while held moves the pointer but makes no new edge.
            if (!held_[e.button]) held_[e.button] = down_[e.button] = true;
            return true;
        case InputEvent::Type::PointerUp:
            if (down_[e.button] || up_[e.button]) return false;
            position_ = e.position;
            if (held_[e.button]) {
                held_[e.button] = false;
                up_[e.button] = true;
            }
            return true;
        case InputEvent::Type::PointerMove: position_ = e.position; return true;
        case InputEvent::Type::KeyDown: {
            auto k = static_cast<size_t>(e.key);
            if (keysDown_.test(k)) return false;
            keysDown_.set(k);
            return true;
        }
    }
    return true;
}

void Input::ApplyQueued() {
    for (int b = 0; b < kButtons; ++b) down_[b] = up_[b] = false;
    keysDown_.reset();
    size_t applied = 0;
    // Events keep their order: once one waits, all later ones wait too.
    while (applied < queue_.size() && Apply(queue_[applied])) {
        // Called after Apply, so the listener sees the new state, and a waiting event is reported
        // only in the frame that takes it.
        if (listener_) listener_(queue_[applied]);
        ++applied;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
