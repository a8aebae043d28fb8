/*
 * Answers the player's hit and level-up signals with effects, subscribed for as long as the
 * component lives. The camera shake needs no Effects object, so a hit kicks the camera before that
 * check and shakes it even when nothing can be drawn.
 */
#include "game/effects/PlayerEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "game/effects/CameraShake.h"
#include "game/framework/Level.h"
#include "game/player/Player.h"

using engine::Color;
using engine::Vector3;

namespace {
constexpr Color GOLD{1, 0.82f, 0.25f, 1};
}

void PlayerEffects::OnStart() {
    auto& signals = Framework::Level::signals();
    signals.OnPlayerHit.Subscribe(this, &PlayerEffects::OnPlayerHit);
    signals.OnPlayerLevelUp.Subscribe(this, &PlayerEffects::OnPlayerLevelUp);
}

void PlayerEffects::OnDestroy() {
    auto& signals = Framework::Level::signals();
    signals.OnPlayerHit.Unsubscribe(this, &PlayerEffects::OnPlayerHit);
    signals.OnPlayerLevelUp.Unsubscribe(this, &PlayerEffects::OnPlayerLevelUp);
}

void PlayerEffects::OnPlayerHit(int) {
    CameraShake::Kick(HIT_SHAKE);
    engine::Effects* fx = engine::Effects::current();
    if (fx && Player::instance)
        fx->Sparks(Player::instance->transform().position() + Vector3(0, 1.6f, 0), {1, 0.3f, 0.25f, 1}, 14, 7, 0.5f,
                   0.35f);
}

void PlayerEffects::OnPlayerLevelUp(int, Vector3 at) {
    engine::Effects* fx = engine::Effects::current();
    if (!fx) return;
    // The player is handed to the rings and the label so that they can keep with it, while the
    // sparks and the glow get only the spot of the level-up. Without a player the effects still
    // play at that spot.
    engine::GameObject* player = Player::instance ? &Player::instance->gameObject() : nullptr;
    fx->Ring(at, GOLD, 4.5f, 0.6f, player);
    fx->Ring(at, {1, 0.95f, 0.6f, 0.8f}, 2.8f, 0.45f, player);
    fx->Sparks(at + Vector3(0, 1.5f, 0), GOLD, 24, 8, 0.5f, 0.6f);
    fx->Glow(at + Vector3(0, 1.5f, 0), {1, 0.9f, 0.5f, 0.8f}, 4.5f, 0.3f);
    fx->Label(at + Vector3(0, 4.2f, 0), "LEVEL UP", GOLD, 0.05f, 1.3f, player);
}
