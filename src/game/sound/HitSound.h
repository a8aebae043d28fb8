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
/// Enemy on its object was hit (a signal) and lives on: the hit of a shot,
/// heard where the enemy stands, once however many shots struck. A lethal
/// hit is left to the death sound.
class HitSound final : public engine::Component {
public:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void OnEnemyHit(const Framework::EnemyHit& hit);

    engine::Ref<Enemy> enemy_;
    engine::Ref<engine::AudioSource> source_;
    bool hit_ = false;  ///< struck since the last late frame
};
