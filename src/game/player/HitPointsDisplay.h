#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}
class Player;

/// The player's hit points as a row of hearts: the images on the children
/// of its object, one per hit point the player started the level with (the
/// others hidden), bright for those left and dim for those lost. Each hit
/// on the player (a signal) also flashes the screen red for a moment,
/// through the image of the sibling object named "HitFlash" (a glow along
/// the screen's edges).
class HitPointsDisplay final : public engine::Component {
public:
    static constexpr float FLASH_ALPHA = 0.85f;  ///< at the screen's edges; the middle stays clear
    static constexpr float FLASH_DURATION = 0.35f;  ///< seconds of real time

    static void Describe(engine::Fields<HitPointsDisplay>& f);

    /// Whether a lost hit point's flash is still on the screen.
    bool IsFlashing() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnPlayerHit(int hpLeft);
    void ShowHearts(int hp);
    void Flash();

    engine::Color fullColor{1, 0.23f, 0.29f, 1};
    engine::Color lostColor{0, 0, 0, 0.35f};
    engine::Ref<engine::ui::Image> hitFlash;
    engine::Ref<Player> shown;  ///< whose hit points are on screen
    int fullHp = 0;             ///< what that player started with
    int shownHp = 0;
};
