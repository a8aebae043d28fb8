#pragma once

#include "engine/core/Component.h"

/// A trigger volume on a ground tile: the player walking into it moves the
/// rearmost tile to the front of the row.
class EndlessGroundTrigger final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
