/*
 * Forwards static queries to the current physics world. The forms that return a vector create one
 * and call the buffer forms, which empty the buffer and then let the world fill it. Without a
 * world the result is simply empty.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius) {
    std::vector<Collider*> hits;
    // No scope is passed, so the default QueryScope::All applies and triggers are included.
    OverlapSphere(center, radius, hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents) {
    std::vector<Collider*> hits;
    OverlapBox(center, halfExtents, hits);
    return hits;
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    // Clearing comes before the world check, for two reasons: the world's queries append to what
    // is there, and a reused buffer must not keep old hits when there is no world.
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::current()) world->RaycastAll(origin, direction, maxDistance, hits);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& hits, QueryScope scope) {
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::current()) world->OverlapSphere(center, radius, hits, scope);
}

void Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& hits, QueryScope scope) {
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::current()) world->OverlapBox(center, halfExtents, hits, scope);
}

}  // namespace engine
