#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/AutopilotView.h"
#include "app/autopilot/CardRule.h"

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

    /// The policy of a name ("good", "idle", "random") taking its cards by
    /// the card rule `cards` (see CardRule), or its own way when empty; null
    /// for another name. `seed` feeds the policy's own generators, never the game's.
    static std::unique_ptr<AutopilotPolicy> Named(const std::string& name, const std::string& cards, uint32_t seed);
    /// How a policy takes its cards when no rule is asked for: "widen" for
    /// good, "random" for random, "first" (the first card) for idle.
    static const char* OwnCards(const std::string& name);

protected:
    /// The card to take: by the asked rule, else the one at `own()`, the policy's own way.
    template <class Own>
    const AutopilotView::Card& PickCard(const AutopilotView& view, Own own) {
        return view.cards[cardRule_ ? cardRule_->Pick(view.cards) : own()];
    }

private:
    std::optional<CardRule> cardRule_;
};

}  // namespace app
