#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Quaternion.h"
#include "game/devtools/FocusPoint.h"

/// A developer camera for test scenes: it stays `_distance` away from its
/// focus object and turns, with damping, towards a wanted yaw and pitch that
/// Move changes within the focus object's limits.
class OrbitCamera final : public engine::Component {
public:
    engine::Ref<FocusPoint> _target;
    float _distance = 5;  ///< units from the focus object
    float _damping = 2;   ///< how fast the camera turns to its wanted orientation; 0 never turns

    static void Describe(engine::Fields<OrbitCamera>& f);

    FocusPoint* Target() const { return _target.get(); }
    void SetTarget(FocusPoint* target) { _target = engine::Ref<FocusPoint>(target); }
    /// The wanted yaw (about y) and pitch (about x) in degrees, in [0, 360).
    float Yaw() const { return _yaw.eulerAngles().y; }
    float Pitch() const { return _pitch.eulerAngles().x; }

    /// Turns the wanted orientation by the given degrees, then keeps it within the limits.
    void Move(float yawDelta, float pitchDelta);

    void OnCreate() override;
    void OnFrame() override;

private:
    void ApplyConstraints();

    engine::Quaternion _pitch;
    engine::Quaternion _yaw;
    engine::Quaternion _targetRotation;
};
