/*
 * Joins the Bullet scene, which simulates and answers queries, to the contact tracker, which turns
 * contacts into callbacks. A step passes found_ and points_ from the first to the second. Queries
 * and registrations go straight to the scene.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<BulletScene>()), contacts_(std::make_unique<ContactTracker>()) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
    // exists() is tested first so that current() is only called with an engine running.
    return Engine::exists() ? Engine::current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::StepPhysics(float step) {
    // Clearing keeps the vectors' capacity for the next step. Both go to the tracker together,
    // since each found contact refers to its points by index into points_.
    found_.clear();
    points_.clear();
    scene_->Step(step, found_, points_);
    contacts_->Update(found_, points_);
}

void PhysicsWorld::OnSceneUnloaded() {
    // Forgetting the old pairs makes the next scene's first contacts count as new, even if a pair
    // key recurs.
    contacts_->Clear();
    scene_->Reset();
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    scene_->Raycast(origin, direction, maxDistance, hits);
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& hits, QueryScope scope) {
    scene_->Overlap(WorldShape::Sphere(center, radius), hits, scope);
}

void PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& hits, QueryScope scope) {
    // The identity rotation keeps the box aligned to the world axes.
    scene_->Overlap(WorldShape::Box(center, Quaternion::identity(), halfExtents), hits, scope);
}

size_t PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }

void PhysicsWorld::Register(Collider& collider) { scene_->Register(collider); }
void PhysicsWorld::Unregister(Collider& collider) { scene_->Unregister(collider); }
void PhysicsWorld::Register(Rigidbody& body) { scene_->Register(body); }
void PhysicsWorld::Unregister(Rigidbody& body) { scene_->Unregister(body); }

}  // namespace engine
