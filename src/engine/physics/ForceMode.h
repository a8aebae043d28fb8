#pragma once

namespace engine {

/// How `Rigidbody::AddForce` applies its vector at the next physics step.
enum class ForceMode {
    Force,           ///< newtons: divided by the mass, over the step
    Acceleration,    ///< metres per second squared, over the step, whatever the mass
    Impulse,         ///< newton-seconds: divided by the mass, at once
    VelocityChange,  ///< metres per second, at once, whatever the mass
};

}  // namespace engine
