/*
 * Answers the start, the result and the cards with taps before it thinks of steering, which
 * happens only in the Playing state. Targets and its own card draws share one generator.
 */
#include "app/autopilot/RandomPolicy.h"

#include "game/player/Player.h"

namespace app {

AutopilotMove RandomPolicy::Decide(const AutopilotView& view) {
    using State = Framework::GameManager::FrameworkState;
    if (view.ReadyToStart()) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    if (!view.cards.empty()) {
        const auto& card = PickCard(view, [&] {
            return static_cast<size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(view.cards.size()) - 1)(random_));
        });
        return {card.at, {}};
    }
    if (view.state != State::Playing) return {};
    // The count starts at 0, so the first playing frame draws a target at once. A draw of 20 keeps
    // it for that frame and 19 more.
    if (--framesLeft_ <= 0) {
        target_ = std::uniform_real_distribution<float>(-Player::MAX_X, Player::MAX_X)(random_);
        framesLeft_ = std::uniform_int_distribution<int>(20, 120)(random_);
    }
    return {{}, target_};
}

}  // namespace app
