#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// An object a developer's orbit camera swings around, and how far the camera
/// may turn away from the object's own heading.
class FocusPoint final : public engine::Component {
public:
    float _yawLimit = 45;    ///< the largest yaw in degrees between the camera and the object's heading
    float _pitchLimit = 45;  ///< the same for pitch

    static void Describe(engine::Fields<FocusPoint>& f);

    float YawLimit() const { return _yawLimit; }
    float PitchLimit() const { return _pitchLimit; }
};
