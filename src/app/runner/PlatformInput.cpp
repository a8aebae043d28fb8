/*
 * Translates window events into queued engine input, and reduces several pointers to one by
 * remembering which pointer holds the press.
 */
#include "app/runner/PlatformInput.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/WindowEvent.h"

namespace app {

void PlatformInput::Forward(const engine::WindowEvent& event) {
    using Type = engine::WindowEvent::Type;
    switch (event.type) {
        case Type::PointerDown:
            // With pointer 3 held, a down from pointer 5 is dropped, so one press cannot start
            // inside another.
            if (primary_ != -1) return;
            primary_ = event.pointer;
            engine::Input::QueuePointerDown(event.position);
            break;
        case Type::PointerUp:
            // The release must come from the pointer that went down; another finger lifting leaves
            // the press held.
            if (event.pointer != primary_) return;
            primary_ = -1;
            engine::Input::QueuePointerUp(event.position);
            break;
        case Type::PointerMove:
            // A hovering mouse moves the pointer too.
            if (primary_ == -1 ? !event.touch : event.pointer == primary_)
                engine::Input::QueuePointerMove(event.position);
            break;
        case Type::KeyDown:
            // A name without a key code queues nothing.
            if (auto key = engine::KeyCodeFromName(event.key)) engine::Input::QueueKeyDown(*key);
            break;
        default: break;
    }
}

}  // namespace app
