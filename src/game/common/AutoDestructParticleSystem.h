#pragma once

#include "engine/core/Component.h"

/// Removes a one-shot effect once its particle system's main duration (in
/// scaled game time) has passed, whether or not particles are still visible.
/// Added to every effect by `ObjectUtils::InstantiateTempEffect`.
class AutoDestructParticleSystem : public engine::Component {
public:
    void OnCreate() override;
};
