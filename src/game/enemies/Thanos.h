#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Makes a group of objects (roadside decoration, say) look different on
/// every play: each time a level is initialised it removes each child of
/// its object with the chance `wipePopulationPercentage` in percent.
class Thanos final : public engine::Component {
public:
    static void Describe(engine::Fields<Thanos>& f);

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInit();
    /// One draw in [0, 100] per child, in child order; a draw at or below
    /// `populationPercentage` removes the child at the end of the frame.
    void Snap(float populationPercentage);

    float wipePopulationPercentage = 0;
};
