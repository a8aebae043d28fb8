#pragma once

#include <memory>
#include <string>

#include "app/autopilot/AutopilotPolicy.h"
#include "engine/input/InputSource.h"

namespace app {

/// A player that never tires: each frame it looks at the screen, asks its
/// policy what to do and does it with one finger, through the same pointer
/// presses, drags and releases as a real finger. It never touches the game.
class Autopilot final : public engine::InputSource {
public:
    explicit Autopilot(std::unique_ptr<AutopilotPolicy> policy) : policy_(std::move(policy)) {}
    /// The autopilot playing the named policy ("good", "idle", "random"), seeded.
    static std::unique_ptr<engine::InputSource> Named(const std::string& policy, const std::string& cards,
                                                      uint32_t seed) {
        return std::make_unique<Autopilot>(AutopilotPolicy::Named(policy, cards, seed));
    }
    void Produce(uint64_t frame) override;

private:
    void Tap(engine::Vector2 point);
    void Steer(const AutopilotView& view, float targetX);
    void Lift();

    std::unique_ptr<AutopilotPolicy> policy_;
    AutopilotEyes eyes_;
    AutopilotView view_;
    std::optional<Framework::GameManager::FrameworkState> lastState_;
    int stateFrames_ = 0;
    bool down_ = false;
    bool releaseNext_ = false;  ///< a tap's release is due
    engine::Vector2 finger_;
};

}  // namespace app
