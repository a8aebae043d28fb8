/*
 * Shows the player's level as a bare number and publishes itself through a static pointer. The
 * init event sets it back to 1.
 */
#include "game/player/PlayerLevelText.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/framework/GameEvents.h"

using engine::Tween;

PlayerLevelText::~PlayerLevelText() {
    // Another label may have taken over the pointer by now, and that one must stay reachable.
    if (instance == this) instance = nullptr;
}

void PlayerLevelText::OnCreate() {
    instance = this;
    text = gameObject().GetComponent<engine::ui::Text>();
    if (!text) engine::Debug::LogError("PlayerLevelText '" + gameObject().name() + "' needs a Text on its object");
}

void PlayerLevelText::OnStart() {
    if (auto* events = Framework::GameEvents::instance) events->OnInit.Subscribe(this, &PlayerLevelText::OnInit);
}

void PlayerLevelText::UpdateLevel(int level) {
    // Only the number: on the screen "LEVEL" names the stage being played.
    if (text) text->text = std::to_string(level);
}

void PlayerLevelText::UpdateLevelWithEffect(int level) {
    UpdateLevel(level);
    engine::Transform* t = &transform();
    // The way back starts when the growth has ended, so the pop takes 0.7 s in all and ends at
    // scale 1.
    Tween::Scale(*t, 1.8f, 0.35f).SetEase(engine::Ease::OutSine).OnComplete([t] { Tween::Scale(*t, 1, 0.35f); });
}
