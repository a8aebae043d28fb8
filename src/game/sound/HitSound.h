#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
class Enemy;

/// Plays the AudioSource on its object each time the Enemy on its object
/// loses hit points and lives on: the hit of a shot, heard where the enemy
/// stands. A lethal hit is left to the death sound.
class HitSound final : public engine::Component {
public:
    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Ref<Enemy> enemy_;
    engine::Ref<engine::AudioSource> source_;
    float hp_ = 0;
};
