#pragma once

#include <vector>

#include "app/autopilot/AutopilotPolicy.h"

namespace app {

/// A fair player: it lines the guns up with what comes from ahead, keeps
/// out of reach of enemies close by and out of the way of bullets (it
/// follows each bullet from frame to frame, as an eye does, to see where it
/// will cross), and drifts towards XP orbs. It weighs every place across
/// the corridor and heads for the best. Offered cards, it takes them by its
/// card rule: unless told otherwise, it widens its arsenal before it deepens it.
class GoodPolicy final : public AutopilotPolicy {
public:
    AutopilotMove Decide(const AutopilotView& view) override;

private:
    /// Where each bullet will cross the character's line, and in how many frames.
    struct Crossing {
        float x;
        float frames;
    };
    void FollowBullets(const AutopilotView& view);
    /// Weighs one place across the corridor: by the enemies in reach, the
    /// bullets' crossings and the orbs.
    float Score(const AutopilotView& view, float x) const;

    std::vector<engine::Vector3> lastBullets_;
    float lastPlayerZ_ = 0;
    std::vector<Crossing> crossings_;
    std::vector<engine::Vector3> inReach_;  ///< this frame's enemies close enough to count at all
};

}  // namespace app
