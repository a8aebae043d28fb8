#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->RaycastAll(origin, direction, maxDistance) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->OverlapSphere(center, radius) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->OverlapBox(center, halfExtents) : std::vector<Collider*>{};
}

}  // namespace engine
