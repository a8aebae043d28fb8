#pragma once

#include "engine/core/Component.h"

/// Turns each new contact with an enemy or an enemy bullet into one lost
/// hit point of the player. Sits on the body collider's object; staying in
/// contact costs nothing more.
class PlayerCollisionDetection final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
};
