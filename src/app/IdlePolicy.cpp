/*
 * Taps to start and to leave a result, and otherwise keeps the finger off the screen.
 */
#include "app/IdlePolicy.h"

namespace app {

AutopilotMove IdlePolicy::Decide(const AutopilotView& view) {
    using State = Framework::GameManager::FrameworkState;
    if (view.state == State::Ready) return {view.OpenGround(), {}};
    if (view.resultButton) return {view.resultButton, {}};
    return {};
}

}  // namespace app
