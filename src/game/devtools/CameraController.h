#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "game/devtools/OrbitCamera.h"

/// Swings an orbit camera by dragging with the pointer: a drag across the
/// screen's full height turns it by 360 degrees, upwards drags tilting it the
/// other way. The frame of the press moves nothing, so a touch that lands far
/// from the last one does not make the camera jump.
class CameraController final : public engine::Component {
public:
    engine::Ref<OrbitCamera> _cam;

    static void Describe(engine::Fields<CameraController>& f);

    void OnFrame() override;

private:
    engine::Vector3 _prevMousePos;  ///< the pointer in pixels at the previous frame
};
