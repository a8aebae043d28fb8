#pragma once

#include "engine/core/Component.h"

namespace Framework {
struct EnemyHit;
}

/// Shows the level's fights: at each hit on an enemy a spark where the
/// shots meet it and a short glow around the figure beside its grey flash
/// (which keeps its own colour and timing), with the damage floating up
/// when the player asked for damage numbers; at a death a burst in the
/// enemy's colour, a shock ring and a few pieces of debris. It listens to
/// the level's signals and draws through the level's effects.
class HitEffects final : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnEnemyHit(const Framework::EnemyHit& hit);
    void OnEnemyKilled(const Framework::EnemyHit& hit);
};
