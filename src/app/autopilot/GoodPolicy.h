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
    /// A bell-shaped pull (or push, weight below 0) towards `center`: the
    /// weight on it, falling off over `width` to either side.
    struct Bell {
        float center;
        float width;
        float weight;
    };
    void FollowBullets(const AutopilotView& view);
    /// What counts for every place across the corridor: the enemies in
    /// reach, the bullets' crossings and the orbs.
    void GatherBells(const AutopilotView& view);
    /// How good one place is, by the bells and the way there.
    float Score(const AutopilotView& view, float x) const;
    /// Score of every place on the corridor's grid, into places_.
    void ScoreGrid(const AutopilotView& view);

    std::vector<engine::Vector3> lastBullets_;
    float lastPlayerZ_ = 0;
    std::vector<Crossing> crossings_;
    std::vector<Bell> bells_;     ///< this frame's, in the order they add up
    std::vector<float> places_;   ///< the grid's scores
};

}  // namespace app
