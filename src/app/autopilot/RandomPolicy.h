#pragma once

#include <random>

#include "app/autopilot/AutopilotPolicy.h"

namespace app {

/// A player who drags at random: every so often it heads for a random
/// place across the corridor. It starts levels, takes a random card and taps the
/// result button like any player, so runs go on.
class RandomPolicy final : public AutopilotPolicy {
public:
    explicit RandomPolicy(uint32_t seed) : random_(seed) {}
    AutopilotMove Decide(const AutopilotView& view) override;

private:
    std::mt19937 random_;
    float target_ = 0;
    int framesLeft_ = 0;  ///< until the next random target
};

}  // namespace app
