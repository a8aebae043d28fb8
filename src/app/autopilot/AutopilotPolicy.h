#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/AutopilotView.h"

namespace app {

/// What the autopilot's finger does next.
struct AutopilotMove {
    std::optional<engine::Vector2> tap;  ///< tap this screen point
    std::optional<float> steerTo;        ///< hold and drag so the character heads for this x
};

/// How the autopilot plays: from what is on the screen to the next move.
class AutopilotPolicy {
public:
    virtual ~AutopilotPolicy() = default;
    virtual AutopilotMove Decide(const AutopilotView& view) = 0;

    /// The policy of a name ("good", "idle", "random"); null for another name.
    /// `seed` feeds the policy's own generator, never the game's.
    static std::unique_ptr<AutopilotPolicy> Named(const std::string& name, uint32_t seed);
};

}  // namespace app
