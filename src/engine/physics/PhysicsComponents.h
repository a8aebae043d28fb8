#pragma once

namespace engine {

/// Makes Rigidbody, BoxCollider, SphereCollider and CapsuleCollider nameable in data files.
void RegisterPhysicsComponents();

}  // namespace engine
