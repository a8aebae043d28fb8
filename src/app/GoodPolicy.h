#pragma once

#include "app/AutopilotPolicy.h"

namespace app {

/// A fair player: it lines the guns up with what comes from ahead, keeps
/// out of reach of enemies close by and out of the lanes of bullets, and
/// drifts towards XP orbs. It weighs every place across the corridor and
/// heads for the best.
class GoodPolicy final : public AutopilotPolicy {
public:
    AutopilotMove Decide(const AutopilotView& view) override;

    /// How good a place across the corridor is now; higher is better.
    static float Score(const AutopilotView& view, float x);
};

}  // namespace app
