#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

/// Shows what happens to the Player on its object: a hit shakes the camera
/// and throws red sparks off the character; a level-up spreads a golden
/// ring under it and floats "LEVEL UP" over it, both keeping with the
/// walking character. It only watches the player.
class PlayerEffects final : public engine::Component {
public:
    static constexpr float HIT_SHAKE = 0.45f;

    void OnStart() override;
    void OnLateFrame() override;

private:
    void ShowHit();
    void ShowLevelUp();

    engine::Ref<Player> player_;
    int hp_ = 0;
    int level_ = 0;
};
