#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Sprite.h"
#include "game/progression/PowerUps.h"

/// One card of the power-up panel. The panel tells it what it offers; the
/// card shows the icon, the title and the level the upgrade leads to, and
/// wires its button so that a tap raises that upgrade. It pops up when
/// shown, shrinks a little while pressed, and a tap sends its icon flying
/// to the XP bar.
///
/// Shape of the card: child 1 holds the icon image (its child 0); child 2
/// holds the title (its child 0), the level label (its child 1) and the
/// line that says what the pick does (its child 2).
class PowerUpChoice final : public engine::Component,
                            public engine::ui::PointerDownHandler,
                            public engine::ui::PointerUpHandler {
public:
    /// The item name a card of this type raises ("StandardGun", "FireRate" ...).
    static const char* ItemName(PowerUps::PowerUpType type);
    /// The level label text after "LVL ": the gun's next level ("MAX" for
    /// the top one), or the bonus's step.
    static std::string LevelText(PowerUps::PowerUpType type);

    /// What a card of this type does, in one line ("+10% damage for every gun").
    static const char* Description(PowerUps::PowerUpType type);

    static constexpr float POP_FROM = 0.6f;         ///< of its size, when shown
    static constexpr float POP_DURATION = 0.28f;    ///< seconds of real time
    static constexpr float POP_STAGGER = 0.12f;     ///< smaller start per card to the right

    void SetPowerUp(PowerUps::PowerUpType type, const engine::ui::Sprite& icon);
    /// Grows from small to its size; the `index`-th card from the left a little later.
    void PopIn(int index);

    std::string Title() const;
    std::string LevelLabel() const;
    std::string DescriptionLabel() const;

    void OnCreate() override;
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;

private:
    template <class T>
    T* Part(int child, int grandChild) const;

    engine::Vector3 initialScale = engine::Vector3::one();
};
