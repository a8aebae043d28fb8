#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

/// Shows what happens to the player: a hit shakes the camera
/// and throws red sparks off the character; a level-up spreads a golden
/// ring under it and floats "LEVEL UP" over it, both keeping with the
/// walking character. It listens to the level's signals; one in a level
/// (the camera rig carries it) serves its player.
class PlayerEffects final : public engine::Component {
public:
    static constexpr float HIT_SHAKE = 0.45f;

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayerHit(int hpLeft);
    void OnPlayerLevelUp(int level, engine::Vector3 at);
};
