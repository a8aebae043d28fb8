#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "game/player/Harmful.h"

/// A shooter's bullet. It flies straight along its direction, plus the
/// player's walking drift along +z, and hurts the player through the
/// player's own hit detection (its tag "EnemyProjectile"). It is removed
/// when its lifetime is over, so a long boss fight does not pile them up.
class EnemyProjectile final : public Harmful {
public:
    /// Drift along +z, the player's walking speed: a bullet fired along -z
    /// closes in on a walking player at `speed`.
    static constexpr float FORWARD_DRIFT = 3.5f;

    static void Describe(engine::Fields<EnemyProjectile>& f);

    /// The flight direction, normalised; a zero vector leaves only the drift.
    void SetDir(engine::Vector3 direction);
    engine::Vector3 Dir() const { return dir; }
    /// The shooter that fired it, by its template's name.
    void SetFromEnemy(const std::string& name) { fromEnemy = name; }
    const std::string& FromEnemy() const override { return fromEnemy; }

    void OnCreate() override;
    void OnFrame() override;

private:
    float speed = 10;    ///< units/s along the direction
    float lifetime = 8;  ///< seconds of game time before the bullet is removed
    engine::Vector3 dir;
    std::string fromEnemy;
};
