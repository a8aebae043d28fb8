/*
 * Plays by scoring places across the corridor and steering to the best one. Score adds up rewards
 * and penalties for one x from the positions in the view, and Decide compares the current place
 * with samples 0.25 apart. Taps to start or to leave a result come before any steering.
 */
#include "app/GoodPolicy.h"

#include <cmath>

#include "game/player/Player.h"

namespace app {

namespace {

/// 1 on the line, falling off over `width` to either side.
float Near(float dx, float width) { return std::abs(dx) > 3 * width ? 0 : std::exp(-dx * dx / (2 * width * width)); }

// How far ahead the guns reach, and where enemies and bullets start to hurt.
constexpr float AIM_FROM = 2, AIM_TO = 45;
constexpr float REACH_BEHIND = 1.5f, REACH_AHEAD = 8;
constexpr float BULLET_AHEAD = 20;
constexpr float STEP = 0.25f;  ///< between the places weighed across the corridor

}  // namespace

float GoodPolicy::Score(const AutopilotView& view, float x) {
    const engine::Vector3 p = view.player;
    float score = 0;
    for (const engine::Vector3& e : view.enemies) {
        const float dz = e.z - p.z, dx = e.x - x;
        // Nearer targets count more: dead ahead, 9 units away gives 0.9 and 36 gives 0.6.
        if (dz > AIM_FROM && dz < AIM_TO) score += Near(dx, 1.2f) * (1 - dz / (2 * AIM_TO));
        // Outweighs the aiming reward where both ranges overlap.
        if (dz > -REACH_BEHIND && dz < REACH_AHEAD) score -= 6 * Near(dx, 1.5f);
    }
    for (const engine::Vector3& b : view.bullets) {
        const float dz = b.z - p.z;
        if (dz > -0.5f && dz < BULLET_AHEAD) score -= 8 * Near(b.x - x, 0.8f);
    }
    for (const engine::Vector3& o : view.orbs) score += 0.3f * Near(o.x - x, 1.5f);
    // A small cost for moving settles near ties in favour of the closer place.
    return score - 0.02f * std::abs(x - p.x);
}

AutopilotMove GoodPolicy::Decide(const AutopilotView& view) {
    using State = Framework::GameManager::FrameworkState;
    if (view.state == State::Ready) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    if (view.state != State::Playing || !view.playerAlive) return {};
    const float edge = Player::MAX_X - 0.5f;
    // Starting from the current place and replacing it only on a strictly higher score avoids
    // moving for nothing.
    float best = view.player.x, bestScore = Score(view, best);
    for (float x = -edge; x <= edge; x += STEP) {
        const float s = Score(view, x);
        if (s > bestScore) {
            best = x;
            bestScore = s;
        }
    }
    return {{}, best};
}

}  // namespace app
