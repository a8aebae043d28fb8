#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkinnedMeshRenderer;
}
class Enemy;

/// Shows what happens to the Enemy on its object: at each hit a spark where
/// the shots meet it and a short glow around the figure beside its grey
/// flash (which keeps its own colour and timing), with the damage floating
/// up when the player asked for damage numbers; at its death a burst in its
/// colour, a shock ring and a few pieces of debris. It only watches the
/// enemy and draws through the level's effects.
class HitEffects final : public engine::Component {
public:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void ShowHit(float damage);
    void ShowDeath();

    engine::Ref<Enemy> enemy_;
    engine::Ref<engine::SkinnedMeshRenderer> figure_;
    float hp_ = 0;
    bool burst_ = false;
};
