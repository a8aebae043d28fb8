#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

/// A test gun's missile: flies straight along its direction for five seconds,
/// then stays where it is.
class TestMissle final : public engine::Component {
public:
    static constexpr float LIFETIME = 5;  ///< seconds of flight; the object itself stays

    float ForwardSpeed() const { return forwardSpeed; }
    void SetForwardSpeed(float speed) { forwardSpeed = speed; }
    engine::Vector3 Direction() const { return direction; }
    /// Stored normalised; a direction of (nearly) no length stops the missile.
    void SetDirection(engine::Vector3 value);

    void OnStart() override;
    void OnFrame() override;

private:
    float forwardSpeed = 0;
    engine::Vector3 direction;
};
