#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Framework {
struct EnemyHit;
}

namespace engine {
class AudioSource;
}
class Enemy;

/// Plays the AudioSource on its object at the end of each frame in which the
/// Enemy on its object was hit and lives on: the hit of a shot, heard where
/// the enemy stands, once however many shots struck. A lethal hit is left to
/// the death sound. The level's HitSounds tells it of its hits.
class HitSound final : public engine::Component {
public:
    /// Marks a hit for the end of the frame; ignored until it has found its parts.
    void Struck();

    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Ref<Enemy> enemy_;
    engine::Ref<engine::AudioSource> source_;
    bool hit_ = false;  ///< struck since the last late frame
};

/// The level's one ear for hits on enemies: passes each hit (a signal) to
/// the HitSound on the enemy struck, so a hit costs one look-up however
/// large the crowd. It rides with the level's camera, as its hit effects do.
class HitSounds final : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnEnemyHit(const Framework::EnemyHit& hit);
};
