#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"

namespace engine {

/// The input step at the start of each frame: every source (a script, the
/// autopilot) queues its events for the frame, then the queued events of the
/// platform and the sources are applied to Input. Systems that read input in
/// their own input step (the UI's pointer dispatch) must be added after it.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    void AddSource(std::unique_ptr<InputSource> source);
    void PollInput() override;

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace engine
