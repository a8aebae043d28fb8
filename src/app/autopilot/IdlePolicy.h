#pragma once

#include "app/autopilot/AutopilotPolicy.h"

namespace app {

/// A player who starts the level and never steers: it taps to start, takes
/// the first card offered and taps the result button, nothing else. What the
/// guns do on their own is what this policy measures.
class IdlePolicy final : public AutopilotPolicy {
public:
    AutopilotMove Decide(const AutopilotView& view) override;
};

}  // namespace app
