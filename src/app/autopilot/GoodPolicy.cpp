#include "app/autopilot/GoodPolicy.h"

#include <algorithm>
#include <cmath>

#include "game/player/Player.h"

namespace app {

namespace {

/// 1 on the line, falling off over `width` to either side.
float Near(float dx, float width) { return std::abs(dx) > 3 * width ? 0 : std::exp(-dx * dx / (2 * width * width)); }

// How far ahead the guns reach, and where enemies start to hurt.
constexpr float AIM_FROM = 3, AIM_TO = 55;
constexpr float REACH_BEHIND = 1.5f, REACH_AHEAD = 10;
constexpr float BULLET_HORIZON = 90;  ///< frames ahead a bullet's crossing matters
constexpr float STEP = 0.25f;         ///< between the places weighed across the corridor
constexpr float MATCH_DISTANCE = 1;   ///< farthest a bullet moves in a frame

}  // namespace

void GoodPolicy::FollowBullets(const AutopilotView& view) {
    crossings_.clear();
    const float playerStep = view.player.z - lastPlayerZ_;
    for (const engine::Vector3& b : view.bullets) {
        const engine::Vector3* last = nullptr;
        float nearest = MATCH_DISTANCE;
        for (const engine::Vector3& l : lastBullets_) {
            const float d = (b - l).magnitude();
            if (d < nearest) {
                nearest = d;
                last = &l;
            }
        }
        const float ahead = b.z - view.player.z;
        if (!last) {
            // New this frame: it starts straight down its lane.
            if (ahead > -0.5f) crossings_.push_back({b.x, BULLET_HORIZON / 2});
            continue;
        }
        const engine::Vector3 step = b - *last;
        const float closing = playerStep - step.z;  // per frame
        if (ahead < -0.5f || closing <= 0.0001f) continue;
        const float frames = ahead / closing;
        if (frames < BULLET_HORIZON) crossings_.push_back({b.x + step.x * frames, frames});
    }
    lastBullets_ = view.bullets;
    lastPlayerZ_ = view.player.z;
}

float GoodPolicy::Score(const AutopilotView& view, float x) const {
    const engine::Vector3 p = view.player;
    float score = 0;
    for (const engine::Vector3& e : inReach_) {
        const float dz = e.z - p.z, dx = e.x - x;
        if (dz > AIM_FROM && dz < AIM_TO) score += Near(dx, 1.0f) * (1.5f - dz / AIM_TO);
        // The closer it is, the wider the berth: it turns towards the character.
        if (dz > -REACH_BEHIND && dz < REACH_AHEAD) score -= 10 * Near(dx, 1.2f + 0.25f * std::max(dz, 0.0f));
    }
    for (const Crossing& c : crossings_) score -= 12 * Near(c.x - x, 1.1f) * (1.5f - c.frames / BULLET_HORIZON);
    for (const engine::Vector3& o : view.orbs) score += 0.2f * Near(o.x - x, 1.5f);
    return score - 0.03f * std::abs(x - p.x);
}

AutopilotMove GoodPolicy::Decide(const AutopilotView& view) {
    using State = Framework::GameManager::FrameworkState;
    if (view.ReadyToStart()) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    if (!view.cards.empty()) return {PickCard(view, [] { return size_t{0}; }).at, {}};
    if (view.state != State::Playing || !view.playerAlive) return {};
    FollowBullets(view);
    // Every place is weighed against the same enemies: those too far to count
    // for any of them are left out once.
    inReach_.clear();
    for (const engine::Vector3& e : view.enemies)
        if (const float dz = e.z - view.player.z; dz > -REACH_BEHIND && dz < AIM_TO) inReach_.push_back(e);
    const float edge = Player::MAX_X - 0.5f;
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
