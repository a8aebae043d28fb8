#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/ContactFinder.h"
#include "engine/physics/QueryScope.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class PairCache;
class Rigidbody;
class Transform;
struct BodyState;
struct ColliderState;

/// The Bullet world behind the physics components (internal): keeps one
/// Bullet object per body, static collider and body trigger, follows the
/// scene's transforms and flags into it before each step and writes the
/// bodies back after it.
///
/// Collision groups keep the pair cache small and follow the usual rules:
/// static against static never meets, and neither do two kinematic bodies;
/// a trigger on a body meets bodies and static triggers only (projectiles
/// never touch each other or the ground).
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    /// Builds what was added or changed since the last step, so that queries
    /// see new objects at once.
    void Flush();
    /// Takes up the scene's transforms and flags, applies gravity, forces and
    /// drag, steps Bullet, collects the step's contacts and writes the bodies'
    /// poses and velocities back to their objects.
    void Step(float dt, std::vector<FoundContact>& contacts, std::vector<ContactPoint>& points);
    /// A fresh Bullet world (a new scene): everything still registered is rebuilt.
    void Reset();

    /// Every live collider of `scope` overlapping `query`, in registration order.
    void Overlap(const WorldShape& query, std::vector<Collider*>& hits, QueryScope scope);
    /// Every live collider a ray enters, in registration order.
    void Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits);

    size_t colliderCount() const { return colliders_.size() - droppedColliders_; }
    size_t bodyCount() const { return bodies_.size() - droppedBodies_; }

    /// What a Bullet object stands for: a body, or a collider with its own object.
    static BodyState* BodyOf(const btCollisionObject* object);
    static ColliderState* ColliderOf(const btCollisionObject* object);
    /// The collider, if it still has that registration and takes part in contacts.
    static Collider* Live(Collider* collider, uint32_t order);

private:
    void CreateWorld();
    void RemoveAll();
    /// Forgets what was unregistered since the last step, in one pass.
    void DropUnregistered();

    BodyState* FindOwner(const ColliderState& c) const;
    void ResolveOwner(ColliderState& c);
    void SetOwner(ColliderState& c, BodyState* owner);
    void MarkDirty(ColliderState& c);
    void MarkDirty(BodyState& b);

    void BuildBody(BodyState& b);
    void BuildStatic(ColliderState& c);
    void RemoveBody(BodyState& b);
    void RemoveObject(ColliderState& c);
    /// Takes the shared Bullet shape for `shape` (none: gives it back).
    void SetShape(ColliderState& c, std::optional<WorldShape> shape);
    void SetSweep(BodyState& b);
    /// A collider of a built body changed size: swaps its shape in place when
    /// the body allows it, else says the body must be rebuilt.
    bool Resize(BodyState& b, ColliderState& c, const WorldShape& local);
    void AddObject(ColliderState& c, int group, const btTransform& pose);
    /// Gives the broadphase bounds that hold `needed` for a trigger that
    /// moves by `motion` a step. They reach ahead along the motion, so a
    /// trigger is filed again only when it leaves them, not every step; its
    /// contacts are tested exactly, so looser bounds only add candidates.
    void FileTrigger(ColliderState& c, const WorldShape::Bounds& needed, Vector3 motion);
    WorldShape LocalShape(const Collider& collider, const Transform& body, Vector3 bodyScale) const;

    void ReadScene();
    void FollowStatic(ColliderState& c);
    void FollowBody(BodyState& b);
    void ApplyForces(float dt);
    /// Its triggers that moved `moved` in the step, far for their size, are tested along it.
    void MarkFastTriggers(BodyState& b, Vector3 moved);
    void WriteBack(float dt);

    template <class Fn>
    void ForEachMember(const btCollisionObject* object, Fn&& fn);

    ShapeCache shapes_;  // outlives every Bullet object that uses its shapes
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairs_;  // outlives the broadphase that fills it
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btEmptyShape emptyShape_;  // bodies without solid colliders

    // In registration order. Unregistering only clears the entry's component
    // (a crowd loses dozens a frame); the next step drops them all at once.
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    size_t droppedColliders_ = 0, droppedBodies_ = 0;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<ColliderState*> dirtyStatics_;
    uint32_t nextOrder_ = 1;
    float queryMargin_ = 0;  // how far bodies strayed from their predicted path in the last step
    std::vector<const btCollisionObject*> candidates_;
    std::vector<std::pair<uint32_t, ColliderState*>> ordered_;
    std::vector<std::pair<uint32_t, RaycastHit>> orderedHits_;
};

}  // namespace engine
