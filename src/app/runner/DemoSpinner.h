#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace app {

/// The demo scene's only behaviour: turns its object and bobs it up and
/// down, and says once a second that the loop is alive.
class DemoSpinner final : public engine::Component {
public:
    float degreesPerSecond = 90;  ///< turn speed about y
    float bobHeight = 0.25f;      ///< amplitude of the vertical bob, in units

    static void Describe(engine::Fields<DemoSpinner>& f);

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine Heartbeat();
    float baseY_ = 0;
};

}  // namespace app
