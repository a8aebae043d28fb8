#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

struct BodyState;

/// Makes its object a moving body: the colliders on it and below it (down to
/// the next body) form its shape. The physics step moves the object; code may
/// also set the object's position or rotation, which the next step honours.
/// The fields may be changed at any time.
class Rigidbody : public Component {
public:
    float mass = 1;              ///< kilograms; must be above 0
    float drag = 0;              ///< each step the velocity is scaled by max(0, 1 - drag x step)
    bool useGravity = true;      ///< 9.81 m/s^2 downwards
    bool isKinematic = false;    ///< moved only by code; pushes dynamic bodies, never pushed
    bool freezeRotation = true;  ///< contacts never turn it (the game turns its bodies by code)

    static void Describe(Fields<Rigidbody>& f);

    /// Metres per second, as of the last step or SetVelocity.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    /// Takes effect in the next physics step; ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// The mass the simulation uses: `mass`, or a tiny positive one if it is not above 0.
    float effectiveMass() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class BulletScene;
    Vector3 velocity_;
    Vector3 pendingAcceleration_;    // integrated over the next step
    Vector3 pendingVelocityChange_;  // added at the next step
    BodyState* state_ = nullptr;     // while registered with the physics world
};

}  // namespace engine
