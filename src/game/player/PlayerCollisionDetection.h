#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

/// Turns each new contact with an enemy or an enemy bullet into one lost
/// hit point of the player. Sits on the body collider's object; staying in
/// contact costs nothing more. It remembers the last hit, so a failed level
/// can say what cost the last hit point.
class PlayerCollisionDetection final : public engine::Component {
public:
    /// What hit the player: "contact" with an enemy or a "bullet", and the
    /// template of the enemy that walked into it or fired.
    struct Hit {
        std::string by;
        std::string enemy;
    };

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    /// The last hit taken; empty fields before the first.
    const Hit& LastHit() const { return lastHit; }

private:
    /// Counts a hit when `object` (a collider's, or `body`, the object of
    /// its body) is an enemy or an enemy's bullet.
    void HitBy(const engine::GameObject& object, const engine::GameObject& body);

    Hit lastHit;
};
