#include "game/effects/PlayerEffects.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "game/effects/CameraShake.h"
#include "game/player/Player.h"

using engine::Color;
using engine::Vector3;

namespace {
constexpr Color GOLD{1, 0.82f, 0.25f, 1};
}

void PlayerEffects::OnStart() {
    player_ = gameObject().GetComponent<Player>();
    if (!player_) {
        engine::Debug::LogWarning("PlayerEffects on '" + gameObject().name() + "' needs a Player");
        SetEnabled(false);
        return;
    }
    hp_ = player_->Hp();
    level_ = player_->Level();
}

void PlayerEffects::OnLateFrame() {
    if (player_->Hp() < hp_) ShowHit();
    if (player_->Level() > level_) ShowLevelUp();
    hp_ = player_->Hp();
    level_ = player_->Level();
}

void PlayerEffects::ShowHit() {
    CameraShake::Kick(HIT_SHAKE);
    if (engine::Effects* fx = engine::Effects::current())
        fx->Sparks(transform().position() + Vector3(0, 1.6f, 0), {1, 0.3f, 0.25f, 1}, 14, 7, 0.5f, 0.35f);
}

void PlayerEffects::ShowLevelUp() {
    engine::Effects* fx = engine::Effects::current();
    if (!fx) return;
    const Vector3 at = transform().position();
    fx->Ring(at, GOLD, 4.5f, 0.6f, &gameObject());
    fx->Ring(at, {1, 0.95f, 0.6f, 0.8f}, 2.8f, 0.45f, &gameObject());
    fx->Sparks(at + Vector3(0, 1.5f, 0), GOLD, 24, 8, 0.5f, 0.6f);
    fx->Glow(at + Vector3(0, 1.5f, 0), {1, 0.9f, 0.5f, 0.8f}, 4.5f, 0.3f);
    fx->Label(at + Vector3(0, 4.2f, 0), "LEVEL UP", GOLD, 0.05f, 1.3f, &gameObject());
}
