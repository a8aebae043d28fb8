/*
 * Checks for the start, the result button and the cards in that order; with none of them the move
 * is empty.
 */
#include "app/autopilot/IdlePolicy.h"

namespace app {

AutopilotMove IdlePolicy::Decide(const AutopilotView& view) {
    if (view.ReadyToStart()) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    if (!view.cards.empty()) return {PickCard(view, [] { return size_t{0}; }).at, {}};
    return {};
}

}  // namespace app
