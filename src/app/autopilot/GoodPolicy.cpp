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

void GoodPolicy::GatherBells(const AutopilotView& view) {
    const engine::Vector3 p = view.player;
    bells_.clear();
    for (const engine::Vector3& e : view.enemies) {
        const float dz = e.z - p.z;
        if (dz > AIM_FROM && dz < AIM_TO) bells_.push_back({e.x, 1.0f, 1.5f - dz / AIM_TO});
        // The closer it is, the wider the berth: it turns towards the character.
        if (dz > -REACH_BEHIND && dz < REACH_AHEAD) bells_.push_back({e.x, 1.2f + 0.25f * std::max(dz, 0.0f), -10});
    }
    for (const Crossing& c : crossings_) bells_.push_back({c.x, 1.1f, -12 * (1.5f - c.frames / BULLET_HORIZON)});
    for (const engine::Vector3& o : view.orbs) bells_.push_back({o.x, 1.5f, 0.2f});
}

float GoodPolicy::Score(const AutopilotView& view, float x) const {
    float score = 0;
    for (const Bell& b : bells_) score += b.weight * Near(x - b.center, b.width);
    return score - 0.03f * std::abs(x - view.player.x);
}

void GoodPolicy::ScoreGrid(const AutopilotView& view) {
    const float first = -(Player::MAX_X - 0.5f);
    const int count = static_cast<int>(places_.size());
    std::fill(places_.begin(), places_.end(), 0.0f);
    for (const Bell& b : bells_) {
        // Along evenly spaced places a bell's values follow from each other
        // by two products: exp(-d^2 / 2w^2) steps by a ratio that itself
        // steps by a constant factor.
        const float reach = 3 * b.width, twoW2 = 2 * b.width * b.width;
        // The places within reach, found in floats: a bell far off the grid
        // must not overflow an int.
        const float lo = std::ceil((b.center - reach - first) / STEP);
        const float hi = std::floor((b.center + reach - first) / STEP);
        if (!(lo <= hi) || hi < 0 || lo > static_cast<float>(count - 1)) continue;
        const int from = static_cast<int>(std::max(lo, 0.0f));
        const int to = static_cast<int>(std::min(hi, static_cast<float>(count - 1)));
        const float d = first + from * STEP - b.center;
        float value = std::exp(-d * d / twoW2);
        float ratio = std::exp(-(2 * d * STEP + STEP * STEP) / twoW2);
        const float factor = std::exp(-2 * STEP * STEP / twoW2);
        for (int k = from; k <= to; ++k) {
            places_[k] += b.weight * value;
            value *= ratio;
            ratio *= factor;
        }
    }
    for (int k = 0; k < count; ++k) places_[k] -= 0.03f * std::abs(first + k * STEP - view.player.x);
}

AutopilotMove GoodPolicy::Decide(const AutopilotView& view) {
    using State = Framework::GameManager::FrameworkState;
    if (view.ReadyToStart()) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    if (!view.cards.empty()) return {PickCard(view, [] { return size_t{0}; }).at, {}};
    if (view.state != State::Playing || !view.playerAlive) return {};
    FollowBullets(view);
    GatherBells(view);
    const float edge = Player::MAX_X - 0.5f;
    places_.resize(static_cast<size_t>(std::lround(2 * edge / STEP)) + 1);
    ScoreGrid(view);
    float best = view.player.x, bestScore = Score(view, best);
    for (size_t k = 0; k < places_.size(); ++k) {
        if (places_[k] > bestScore) {
            best = -edge + static_cast<float>(k) * STEP;
            bestScore = places_[k];
        }
    }
    return {{}, best};
}

}  // namespace app
