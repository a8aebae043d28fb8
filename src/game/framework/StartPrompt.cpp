/*
 * Ties the prompt's fades to two game events, and stays as it is when there are none.
 */
#include "game/framework/StartPrompt.h"

#include "game/framework/GameEvents.h"

namespace Framework {

void StartPrompt::OnStart() {
    auto* events = GameEvents::instance;
    if (!events) return;
    events->OnStartPlaying.Subscribe(this, &StartPrompt::OnStartPlaying);
    events->OnInit.Subscribe(this, &StartPrompt::OnInit);
}

}  // namespace Framework
