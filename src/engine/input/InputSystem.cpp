#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// Input is process-wide: each engine starts and leaves it clean.
InputSystem::InputSystem() { Input::Reset(); }
InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

void InputSystem::PollInput() {
    for (auto& source : sources_) source->Produce(Time::frameCount());
    Input::ApplyQueued();
}

}  // namespace engine
