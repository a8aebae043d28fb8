#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine() : scenes_(*this) {
    if (current_) Debug::Fatal("A second engine was made while one is running: one engine at a time");
    current_ = this;
    Time::Reset();
}

Engine::~Engine() {
    scene_.DestroyAll();
    routines_.Clear();
    tearingDown_ = true;  // a system going may ask for one already gone
    found_.clear();
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    if (!current_) Debug::Fatal("The current engine was asked for, but no engine is running");
    return *current_;
}

void Engine::StepPhysics() {
    physicsAccumulator_ += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    // A tiny tolerance keeps 0.02 s frames from skipping a step to rounding.
    for (int steps = 0; physicsAccumulator_ >= step - 1e-6f; ++steps) {
        if (steps == kMaxPhysicsSteps) {
            // A slow frame must not ask for more steps than the next can
            // afford: the physics falls behind and play slows down instead.
            physicsAccumulator_ = 0;
            break;
        }
        physicsAccumulator_ -= step;
        Time::inPhysicsStep_ = true;
        scene_.RunPhysicsStepHooks();
        for (auto& s : systems_) s->StepPhysics(step);
        Time::inPhysicsStep_ = false;
    }
}

void Engine::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    for (auto& s : systems_) s->PollInput();
    scene_.RunStarts();
    StepPhysics();
    scene_.RunFrameHooks();
    routines_.ResumeTimed();
    for (auto& s : systems_) s->Animate();
    scene_.RunLateFrameHooks();
    for (auto& s : systems_) s->Render();
    routines_.ResumeEndOfFrame();
    scene_.AdvanceDelayedDestroys(Time::deltaTime());
    scene_.RemoveDestroyed();
    scenes_.SwapIfDue();
}

}  // namespace engine
