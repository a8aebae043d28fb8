#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryScope.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletScene;
class Collider;
class ContactTracker;
class Rigidbody;
struct FoundContact;

/// The physics of the running engine: add it with
/// `engine.AddSystem<engine::PhysicsWorld>()` before loading a scene.
/// Colliders and bodies register themselves at creation.
///
/// Each fixed step, after every component's OnPhysicsStep: the world takes
/// up transforms moved by code and changed flags and sizes, applies gravity,
/// forces and drag, steps Bullet, writes the bodies' poses back to their
/// objects, then delivers OnTriggerEnter / OnTriggerStay / OnCollisionEnter.
/// Each scene gets a fresh Bullet world, so runs repeat exactly.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The running engine's physics, or null when it has none.
    static PhysicsWorld* current();

    void StepPhysics(float step) override;
    void OnSceneUnloaded() override;

    /// Queries see bodies where the last step left them, and colliders
    /// created since then where they were created. Results come in the
    /// engine's order (the order the colliders were created), triggers
    /// included, appended to `hits`.
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits);
    void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& hits, QueryScope scope);
    void OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& hits, QueryScope scope);

    size_t colliderCount() const;
    size_t bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    std::unique_ptr<BulletScene> scene_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<FoundContact> found_;
    std::vector<ContactPoint> points_;
};

}  // namespace engine
