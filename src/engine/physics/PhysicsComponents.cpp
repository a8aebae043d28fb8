/*
 * Ties four physics component types to the names ComponentRegistry knows them by.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    // Data files refer to these strings, so changing one breaks the files that use it.
    ComponentRegistry::Add<Rigidbody>("Rigidbody");
    ComponentRegistry::Add<BoxCollider>("BoxCollider");
    ComponentRegistry::Add<SphereCollider>("SphereCollider");
    ComponentRegistry::Add<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
