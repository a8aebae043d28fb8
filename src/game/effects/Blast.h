#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// What a big explosion does besides its particles: it shakes the camera
/// and spreads a shock ring over the ground where it goes off. Put on the
/// explosion's effect template; it acts once, at its start.
class Blast final : public engine::Component {
public:
    float shake = 0.6f;    ///< the camera's kick, 0..1
    float radius = 6;      ///< how far the ring spreads
    engine::Color color{1, 0.6f, 0.2f, 1};

    static void Describe(engine::Fields<Blast>& f);
    void OnStart() override;
};
