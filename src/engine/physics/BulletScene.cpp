/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies, and answers overlap
 * and ray queries from it. Registration and scene changes mark a body or an ownerless collider
 * dirty, and Flush rebuilds what is marked before a step or query. Step reads the scene, turns
 * forces into velocities, steps Bullet once, collects solid contacts, writes poses back and then
 * tests triggers. Each Bullet object leads back to its state through its user pointer. Queries
 * gather candidates by broadphase bounds, decide on the exact world shapes and report hits in
 * registration order.
 */
#include "engine/physics/BulletScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PredictiveContactWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCapsuleAlgorithm.h"

namespace engine {

namespace {

// Stored as an object's user index, these tell BodyOf and ColliderOf which type its user pointer
// may be cast to.
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;

using namespace collision;

// Bullet multiplies the two sides' friction; this gives the usual 0.6 for a pair.
constexpr float kFriction = 0.7745967f;
constexpr float kAngularDamping = 0.05f;
constexpr float kRayLengthLimit = 1e6f;
constexpr float kKinematicJump = 1;  // metres per step (50 m/s): beyond that a kinematic move is a jump

/// Triggers never go through Bullet's narrowphase: the contact finder tests
/// them exactly, and Bullet allocates no collision algorithm for them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

/// Bullet's collision configuration holds only its algorithm tables and
/// memory pools, the same for every world: built once, it saves a few
/// milliseconds at every scene load. Never freed, so no world outlives it.
btDefaultCollisionConfiguration& SharedConfiguration() {
    // Filling a pool's pages is most of what building costs. A level holds
    // a few hundred pairs; beyond the pools Bullet takes from the heap.
    static auto* config = [] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return new btDefaultCollisionConfiguration(info);
    }();
    return *config;
}

// One creator for each order of the two shapes; those made with true serve pairs that arrive in
// the reverse of the order in the algorithm's name. The dispatcher keeps just their addresses, so
// they must outlive each world that uses them.
OnePointAlgorithm::CreateFunc<CapsuleBoxAlgorithm> capsuleAgainstBox(false), boxAgainstCapsule(true);
OnePointAlgorithm::CreateFunc<SphereCapsuleAlgorithm> sphereAgainstCapsule(false), capsuleAgainstSphere(true);

constexpr float kTriggerMargin = 0.05f;
/// How far ahead along its motion a moving trigger's broadphase bounds reach.
constexpr float kTriggerReach = 4;

bool Contains(const WorldShape::Bounds& outer, const WorldShape::Bounds& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

/// A rotation taking the up axis to `axis` (capsules are round about it).
Quaternion AxisRotation(Vector3 axis) {
    Vector3 d = axis.normalized();
    if (d.sqrMagnitude() == 0) return Quaternion::identity();
    float dot = Vector3::Dot(Vector3::up(), d);
    // Near the opposite of up, both the cross product and 1 + dot approach zero and normalizing
    // would lose the direction. A half turn about X gives the same axis.
    if (dot < -0.99999f) return {1, 0, 0, 0};
    Vector3 c = Vector3::Cross(Vector3::up(), d);
    // Normalizing (cross, 1 + dot) gives the shortest rotation without trigonometry. With up along
    // +Y, the axis +X gives (0, 0, -1, 1) before normalizing, which is a turn of -90 degrees about
    // Z.
    return Quaternion(c.x, c.y, c.z, 1 + dot).normalized();
}

// Bullet's boxes, capsules and spheres are centred on their own origin, so the centre and
// orientation of a shape go into the transform. A sphere looks the same in any orientation and
// takes identity.
btTransform PoseOf(const WorldShape& s) {
    Quaternion rotation = s.kind() == WorldShape::Kind::Box ? s.rotation()
                          : s.kind() == WorldShape::Kind::Capsule
                              ? AxisRotation(s.axis())
                              : Quaternion::identity();
    return ToBullet(s.center(), rotation);
}

// Reads the component and its object now, unlike ColliderState::active, which holds the answer
// from the last scene read.
bool IsLive(const ColliderState& c) {
    return c.collider->enabled() && c.collider->gameObject().activeInHierarchy();
}

// Just gathers objects during the tree walk; the exact tests run afterwards. The ray callback is
// also an AABB callback in Bullet, so one collector serves both aabbTest and rayTest.
struct CollectObjects : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

BulletScene::BulletScene() { CreateWorld(); }

BulletScene::~BulletScene() {
    // This also frees the states of unregistered components, so the collider and body pointers
    // followed below are not null.
    RemoveAll();
    // Components outliving the world must not call back into it.
    for (auto& c : colliders_) c->collider->state_ = nullptr;
    for (auto& b : bodies_) b->body->state_ = nullptr;
}

void BulletScene::CreateWorld() {
    // The parts are linked by raw pointers: the broadphase to the pair cache, the world to
    // dispatcher, broadphase and solver. They are built in that order, and Reset destroys them in
    // reverse.
    btDefaultCollisionConfiguration& config = SharedConfiguration();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(&config);
    dispatcher_->setNearCallback(&NearCallback);
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleAgainstBox);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxAgainstCapsule);
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &sphereAgainstCapsule);
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &capsuleAgainstSphere);
    pairs_ = std::make_unique<PairCache>();
    broadphase_ = std::make_unique<Broadphase>(pairs_.get());
    // A moving body's bounds in the broadphase reach half its size ahead, so
    // a walker is filed again (and searched for new pairs) every few steps,
    // not every step.
    broadphase_->setVelocityPrediction(0.5f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<PredictiveContactWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), &config);
    // Gravity and drag are applied to the velocities before each step.
    world_->setGravity(btVector3(0, 0, 0));
    // Static objects get their bounds updated only when code moves them.
    world_->setForceUpdateAllAabbs(false);
    // Same inputs, same results.
    world_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // The pair cache exists before the world does, so it can get the world's dispatch info only
    // now, and again for each new world.
    pairs_->SetNarrowphase(&world_->getDispatchInfo());
}

// Takes the Bullet objects out of the world but keeps the registered states, their owners and
// their order. Bodies go first because their Bullet shapes point at the colliders' shapes; the
// second loop then handles the ownerless colliders.
void BulletScene::RemoveAll() {
    DropUnregistered();
    for (auto& b : bodies_) RemoveBody(*b);
    for (auto& c : colliders_) RemoveObject(*c);
}

void BulletScene::Reset() {
    RemoveAll();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    pairs_.reset();
    dispatcher_.reset();
    CreateWorld();
    for (auto& b : bodies_) MarkDirty(*b);
    // A collider with an owner is rebuilt along with its body, so just the ownerless ones need a
    // mark of their own.
    for (auto& c : colliders_)
        if (!c->owner) MarkDirty(*c);
}

BodyState* BulletScene::BodyOf(const btCollisionObject* object) {
    return object->getUserIndex() == kBodyTag ? static_cast<BodyState*>(object->getUserPointer()) : nullptr;
}

ColliderState* BulletScene::ColliderOf(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderTag ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

// Tells whether a collider noted earlier is still the same registration. Each registration takes a
// new order number, so a collider that was unregistered and registered again no longer matches.
// The pointer is followed, so the Collider itself must still exist.
Collider* BulletScene::Live(Collider* collider, uint32_t order) {
    if (!collider || !collider->state_ || collider->state_->order != order) return nullptr;
    return IsLive(*collider->state_) ? collider : nullptr;
}

// --- Registration -----------------------------------------------------------

void BulletScene::Register(Collider& collider) {
    auto state = std::make_unique<ColliderState>();
    ColliderState& c = *state;
    c.collider = &collider;
    c.order = nextOrder_++;
    // Active state, trigger flag and parent version are snapshots: ReadScene compares the scene
    // with them to notice a change.
    c.active = IsLive(c);
    c.trigger = collider.isTrigger;
    c.parentVersion = collider.transform().parentVersion();
    collider.state_ = &c;
    colliders_.push_back(std::move(state));
    // The new state has no owner yet, so this either files it in a body's list or queues it as a
    // static collider.
    SetOwner(c, FindOwner(c));
}

void BulletScene::Unregister(Collider& collider) {
    ColliderState* c = collider.state_;
    if (!c) return;
    if (c->owner) {
        // The body's Bullet shape may still point at this collider's shape.
        RemoveBody(*c->owner);
        std::erase(c->owner->colliders, c);
        MarkDirty(*c->owner);
    } else {
        RemoveObject(*c);
    }
    // The queue holds plain pointers, and BuildStatic would follow the collider pointer that is
    // cleared just below.
    if (c->dirty) std::erase(dirtyStatics_, c);
    collider.state_ = nullptr;
    // A null collider marks the state as dead. It stays in colliders_ until DropUnregistered, so
    // removing many colliders costs one sweep over the list.
    c->collider = nullptr;
    ++droppedColliders_;
}

void BulletScene::Register(Rigidbody& body) {
    auto state = std::make_unique<BodyState>();
    BodyState& b = *state;
    b.body = &body;
    // A new BodyState starts out dirty, and MarkDirty ignores what is already dirty. Without this
    // reset the body would never enter the queue.
    b.dirty = false;
    body.state_ = &b;
    bodies_.push_back(std::move(state));
    MarkDirty(b);
    // Colliders already below it now belong to it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->state_) ResolveOwner(*c->state_);
}

void BulletScene::Unregister(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b) return;
    RemoveBody(*b);
    if (b->dirty) std::erase(dirtyBodies_, b);
    // Cleared before the loop so that FindOwner passes this body over and goes on to the next one
    // further up.
    body.state_ = nullptr;
    for (ColliderState* c : b->colliders) {
        // With the owner already null, SetOwner takes its ownerless path. Otherwise it would erase
        // from the list being walked here and queue the departing body for a rebuild.
        c->owner = nullptr;
        SetOwner(*c, FindOwner(*c));
    }
    b->body = nullptr;
    ++droppedBodies_;
}

void BulletScene::DropUnregistered() {
    if (droppedColliders_) std::erase_if(colliders_, [](const auto& c) { return !c->collider; });
    if (droppedBodies_) std::erase_if(bodies_, [](const auto& b) { return !b->body; });
    droppedColliders_ = droppedBodies_ = 0;
}

// Starts at the collider's own object, so a body there wins over those on its parents. A body
// without a state is not registered and is passed over. Null means the collider stands alone as a
// static one.
BodyState* BulletScene::FindOwner(const ColliderState& c) const {
    for (Transform* t = &c.collider->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_) return rb->state_;
    return nullptr;
}

// Moving an object within the hierarchy often leaves the owner the same; comparing first spares
// the body a rebuild.
void BulletScene::ResolveOwner(ColliderState& c) {
    BodyState* owner = FindOwner(c);
    if (owner != c.owner) SetOwner(c, owner);
}

void BulletScene::SetOwner(ColliderState& c, BodyState* owner) {
    if (c.owner) {
        // Taken apart while the collider is still listed, so the old body's Bullet shape no longer
        // points at the collider's shape when the two separate.
        RemoveBody(*c.owner);
        std::erase(c.owner->colliders, &c);
        MarkDirty(*c.owner);
    } else {
        RemoveObject(c);
        // A collider that gets an owner is built with that body, so it must leave the static
        // queue. If it stays ownerless, MarkDirty below queues it afresh.
        if (c.dirty) {
            std::erase(dirtyStatics_, &c);
            c.dirty = false;
        }
    }
    c.owner = owner;
    if (owner) {
        auto& list = owner->colliders;
        // Keeps the list sorted by registration order: with 2, 5 and 9 present, 7 goes in before
        // 9. BuildBody fills solids from this list, so the compound's children come in the same
        // order however the colliders were attached.
        list.insert(std::upper_bound(list.begin(), list.end(), &c,
                                     [](const ColliderState* x, const ColliderState* y) { return x->order < y->order; }),
                    &c);
        MarkDirty(*owner);
    } else {
        MarkDirty(c);
    }
}

void BulletScene::MarkDirty(ColliderState& c) {
    if (c.owner) {
        MarkDirty(*c.owner);
    } else if (!c.dirty) {
        c.dirty = true;
        dirtyStatics_.push_back(&c);
    }
}

void BulletScene::MarkDirty(BodyState& b) {
    // The flag means "already in the queue", which keeps a body from being queued twice between
    // two flushes.
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies_.push_back(&b);
}

// --- Building Bullet objects ------------------------------------------------

void BulletScene::Flush() {
    while (!dirtyBodies_.empty() || !dirtyStatics_.empty()) {
        std::vector<BodyState*> bodies;
        // The queue is swapped out before it is walked, so a mark made during a build cannot
        // disturb the iteration. Such a mark lands in the emptied queue and the outer loop picks
        // it up.
        bodies.swap(dirtyBodies_);
        for (BodyState* b : bodies) BuildBody(*b);
        std::vector<ColliderState*> statics;
        statics.swap(dirtyStatics_);
        for (ColliderState* c : statics) BuildStatic(*c);
    }
}

WorldShape BulletScene::LocalShape(const Collider& collider, const Transform& body, Vector3 bodyScale) const {
    // Composed from local values only, so a still collider on a moving body
    // reads exactly the same every step.
    Vector3 p = collider.center;
    Quaternion r;
    Vector3 s = Vector3::one();
    for (const Transform* t = &collider.transform(); t && t != &body; t = t->parent()) {
        // Carries the centre up one level: scale, then rotate, then shift. A centre of (1, 0, 0)
        // on an unrotated child at (0, 3, 0) with scale 2 becomes (2, 3, 0). A collider on the
        // body's own object skips the loop.
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        r = t->localRotation() * r;
        s = Vector3::Scale(t->localScale(), s);
    }
    // The body's scale is applied here, while its position and rotation stay out: they are added
    // when the world shape is made. With a body scale of 2, the centre (2, 3, 0) becomes (4, 6,
    // 0).
    return collider.MakeShape(Vector3::Scale(bodyScale, p), r, Vector3::Scale(bodyScale, s));
}

void BulletScene::BuildBody(BodyState& b) {
    RemoveBody(b);
    b.dirty = false;
    Rigidbody& rb = *b.body;
    Transform& t = rb.transform();
    // These copies are taken even for an inactive body, so ReadScene marks it again only when
    // something differs from them.
    b.active = rb.gameObject().activeInHierarchy();
    b.kinematic = rb.isKinematic;
    b.freezeRotation = rb.freezeRotation;
    b.mass = rb.effectiveMass();
    if (!b.active) return;

    b.position = t.position();
    b.rotation = t.rotation();
    Vector3 scale = t.lossyScale();
    for (ColliderState* c : b.colliders) {
        if (!c->active) continue;
        c->localShape = LocalShape(*c->collider, t, scale);
        // The local shape is the source for later steps: each new pose transforms it afresh, so
        // rounding does not build up in the world shape.
        c->SetWorldShape(c->localShape.Transformed(b.position, b.rotation));
        SetShape(*c, c->localShape);
        c->fast = false;
        (c->trigger ? b.triggers : b.solids).push_back(c);
    }

    b.shapeOffset.setIdentity();
    if (b.solids.empty() && !b.kinematic) {
        // Nothing solid: no Bullet body, it just flies (projectiles).
        b.free = true;
        for (ColliderState* c : b.triggers)
            AddObject(*c, kBodyTrigger, ToBullet(b.position, b.rotation) * PoseOf(c->localShape));
        return;
    }
    btCollisionShape* shape = &emptyShape_;
    if (b.solids.size() == 1) {
        // One part: Bullet's body sits on it, no compound needed.
        shape = b.solids[0]->shape;
        // The Bullet origin is then the collider's centre, not the object's. With a centre of (0,
        // 1, 0), an object at (5, 0, 0) has its Bullet body at (5, 1, 0); WriteBack takes the
        // offset off again.
        b.shapeOffset = PoseOf(b.solids[0]->localShape);
    } else if (b.solids.size() > 1) {
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        // Children are added in the order of b.solids, because FollowBody later updates them by
        // that index. The shape offset stays identity, so the Bullet origin is the object's own.
        for (ColliderState* c : b.solids) b.compound->addChildShape(PoseOf(c->localShape), c->shape);
        shape = b.compound.get();
    }

    float mass = b.kinematic ? 0 : b.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !b.solids.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_angularDamping = kAngularDamping;
    b.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *b.rigid;
    r.setWorldTransform(ToBullet(b.position, b.rotation) * b.shapeOffset);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms.
    // Left at its starting value, the second would make the body appear to rush in from the world
    // origin.
    r.setInterpolationWorldTransform(r.getWorldTransform());
    r.setUserPointer(&b);
    r.setUserIndex(kBodyTag);
    // Mass 0 makes Bullet flag the body as static; that flag has to give way to the kinematic one
    // for its moves to count as motion.
    if (b.kinematic)
        r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    // A crowd pushing itself never rests; sleeping would only make runs differ.
    r.setActivationState(DISABLE_DEACTIVATION);
    if (b.freezeRotation) r.setAngularFactor(0);
    if (!b.kinematic) {
        // The velocity lives in the component, so it survives a rebuild of the Bullet body.
        r.setLinearVelocity(ToBullet(rb.velocity_));
        if (b.solids.size() == 1) SetSweep(b);
    }
    int group = b.solids.empty() ? 0 : (b.kinematic ? kKinematicSolid : kDynamicSolid);
    world_->addRigidBody(&r, group, MaskOf(group));
    // Adding a body hands it the world's gravity. ApplyForces puts gravity into the velocity
    // itself, so Bullet must add none.
    r.setGravity(btVector3(0, 0, 0));
    for (ColliderState* c : b.triggers)
        AddObject(*c, kBodyTrigger, ToBullet(b.position, b.rotation) * PoseOf(c->localShape));
}

void BulletScene::BuildStatic(ColliderState& c) {
    RemoveObject(c);
    c.dirty = false;
    if (!c.active) return;
    const Collider& collider = *c.collider;
    c.localShape = collider.worldShape();
    c.SetWorldShape(c.localShape);
    // Built without position, rotation or scale, this shape changes only with the collider's own
    // fields. FollowStatic compares it, and the pose version, to notice a change.
    c.ownShape = collider.MakeShape(collider.center, Quaternion::identity(), Vector3::one());
    c.poseVersion = collider.transform().poseVersion();
    SetShape(c, c.worldShape);
    AddObject(c, c.trigger ? kStaticTrigger : kStaticSolid, PoseOf(c.worldShape));
}

void BulletScene::AddObject(ColliderState& c, int group, const btTransform& pose) {
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape);
    o.setWorldTransform(pose);
    int flags = group == kBodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Bullet leaves their bounds alone: code moves static ones, and a body's
    // triggers get their swept bounds before each step.
    o.setActivationState(group == kBodyTrigger ? DISABLE_SIMULATION : ISLAND_SLEEPING);
    o.setFriction(kFriction);
    o.setUserPointer(&c);
    o.setUserIndex(kColliderTag);
    world_->addCollisionObject(&o, group, MaskOf(group));
    // Inverted infinite bounds contain no finite box, so the next FileTrigger call is sure to file
    // real ones.
    c.filedBounds = {Vector3{INFINITY, INFINITY, INFINITY}, Vector3{-INFINITY, -INFINITY, -INFINITY}};
}

void BulletScene::FileTrigger(ColliderState& c, const WorldShape::Bounds& needed, Vector3 motion) {
    if (Contains(c.filedBounds, needed)) return;
    float distance = motion.magnitude();
    // Stretches the motion to a fixed reach. At 0.5 units a step the factor is 4 / 0.5 = 8 and the
    // bounds extend 4 units ahead, enough for about eight more steps in a straight line before the
    // tree is touched again. A trigger without motion gets no extra reach.
    Vector3 ahead = distance > 0 ? motion * (kTriggerReach / distance) : Vector3::zero();
    c.filedBounds = {Min(needed.min, needed.min + ahead), Max(needed.max, needed.max + ahead)};
    broadphase_->setAabb(c.object->getBroadphaseHandle(), ToBullet(c.filedBounds.min), ToBullet(c.filedBounds.max),
                         dispatcher_.get());
}

// Undoes BuildBody, and does nothing harmful on a body that was not built. The order matters: the
// rigid body points at the compound, and the compound at the colliders' shapes, so each goes
// before what it uses. The collider list and the dirty flag stay as they are.
void BulletScene::RemoveBody(BodyState& b) {
    b.free = false;
    if (b.rigid) {
        world_->removeRigidBody(b.rigid.get());
        b.rigid.reset();
    }
    b.compound.reset();
    for (ColliderState* c : b.triggers) RemoveObject(*c);
    for (ColliderState* c : b.solids) SetShape(*c, std::nullopt);
    b.solids.clear();
    b.triggers.clear();
}

void BulletScene::RemoveObject(ColliderState& c) {
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    SetShape(c, std::nullopt);
}

void BulletScene::SetShape(ColliderState& c, std::optional<WorldShape> shape) {
    btCollisionShape* old = c.shape;
    // The new shape is acquired before the old one is released, so a shape that stays the same has
    // a holder throughout.
    c.shape = shape ? shapes_.Acquire(*shape) : nullptr;
    shapes_.Release(old);
}

void BulletScene::SetSweep(BodyState& b) {
    // Fast solid bodies sweep against what they would pass through.
    float radius = b.solids[0]->localShape.innerRadius();
    // Sweeping starts when a step's motion exceeds the threshold. An inner radius of 0.5 gives a
    // threshold of 0.5 and a swept sphere of 0.45, slightly smaller than the body so that it fits
    // inside.
    b.rigid->setCcdMotionThreshold(radius);
    b.rigid->setCcdSweptSphereRadius(radius * 0.9f);
}

// Swaps in a shape of another size without rebuilding the body. False means the caller must
// rebuild: the kind of shape changed, or the collider is one part of a compound. On true, the
// caller still has to refresh the shape offset, the Bullet pose and the world shapes.
bool BulletScene::Resize(BodyState& b, ColliderState& c, const WorldShape& local) {
    if (local.kind() != c.localShape.kind()) return false;
    c.localShape = local;
    SetShape(c, local);
    if (c.trigger) {
        c.object->setCollisionShape(c.shape);
        return true;
    }
    if (b.solids.size() != 1) return false;  // a compound is rebuilt
    btRigidBody& r = *b.rigid;
    r.setCollisionShape(c.shape);
    // Cached pair algorithms were made for the old shape.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(r.getBroadphaseHandle(), dispatcher_.get());
    if (!b.kinematic) {
        // Inertia depends on the size as well as the mass, so it is worked out again although the
        // mass is the same.
        btVector3 inertia(0, 0, 0);
        c.shape->calculateLocalInertia(b.mass, inertia);
        r.setMassProps(b.mass, inertia);
        r.updateInertiaTensor();
        SetSweep(b);
    }
    return true;
}

// --- The step -----------------------------------------------------------------

void BulletScene::Step(float dt, std::vector<FoundContact>& contacts, std::vector<ContactPoint>& points) {
    ReadScene();
    ApplyForces(dt);
    // Zero substeps makes Bullet advance by exactly dt in a single step, with no time saved up or
    // interpolated between calls.
    world_->stepSimulation(dt, 0, dt);
    ContactFinder::FindSolid(*world_, contacts, points);
    // Marks the fast triggers too, before their shapes move on.
    WriteBack(dt);
    // Comes last because by now the world shapes are at their new poses and the fast triggers have
    // their swept paths.
    ContactFinder::FindTriggers(*world_, contacts);
}

void BulletScene::ReadScene() {
    // Must come first: the loops below follow the collider and body pointers, which are null in
    // dead states.
    DropUnregistered();
    for (auto& state : colliders_) {
        ColliderState& c = *state;
        const Transform& t = c.collider->transform();
        // A new parent somewhere above may put the collider under another body, so its owner is
        // looked up again.
        if (t.parentVersion() != c.parentVersion) {
            c.parentVersion = t.parentVersion();
            ResolveOwner(c);
        }
        bool active = IsLive(c);
        if (active != c.active || c.collider->isTrigger != c.trigger) {
            c.active = active;
            c.trigger = c.collider->isTrigger;
            // Switching on or off, or changing between solid and trigger, alters which Bullet
            // objects exist, so the owning body or the static collider is rebuilt.
            MarkDirty(c);
        } else if (!c.owner && c.object && !c.dirty) {
            FollowStatic(c);
        }
    }
    for (auto& state : bodies_) {
        BodyState& b = *state;
        const Rigidbody& rb = *b.body;
        if (!b.dirty && (rb.gameObject().activeInHierarchy() != b.active || rb.isKinematic != b.kinematic ||
                         rb.freezeRotation != b.freezeRotation))
            MarkDirty(b);
        // Runs after the colliders, whose changes may have marked this body. A dirty body is
        // rebuilt by Flush and needs no following; FollowBody may itself add a mark, so Flush
        // comes last.
        if (!b.dirty && b.built()) FollowBody(b);
    }
    Flush();
}

void BulletScene::FollowStatic(ColliderState& c) {
    // Most static colliders never move: their world shape is rebuilt only
    // when their transform or their own size fields changed.
    const Collider& collider = *c.collider;
    WorldShape own = collider.MakeShape(collider.center, Quaternion::identity(), Vector3::one());
    uint32_t version = collider.transform().poseVersion();
    if (version == c.poseVersion && own == c.ownShape) return;
    c.poseVersion = version;
    c.ownShape = own;
    WorldShape shape = collider.worldShape();
    // The pose version can change while the resulting shape does not, for instance when an object
    // is moved and put back.
    if (shape == c.worldShape) return;
    // Here only pose changes are applied in place; a new size goes through BuildStatic, which
    // Flush runs at the end of ReadScene.
    if (!shape.SameSize(c.worldShape)) {
        MarkDirty(c);
        return;
    }
    // Measured before SetWorldShape replaces the old centre; FileTrigger uses it as the direction
    // in which to reach ahead.
    Vector3 motion = shape.center() - c.worldShape.center();
    c.localShape = shape;
    c.SetWorldShape(shape);
    c.object->setWorldTransform(PoseOf(shape));
    if (c.trigger) {
        Vector3 margin{kTriggerMargin, kTriggerMargin, kTriggerMargin};
        FileTrigger(c, {c.worldBounds.min - margin, c.worldBounds.max + margin}, motion);
    } else {
        // Automatic bounds updates are off for the world, so a moved static solid would otherwise
        // stay filed at its old place.
        world_->updateSingleAabb(c.object.get());
    }
}

void BulletScene::FollowBody(BodyState& b) {
    Rigidbody& rb = *b.body;
    Transform& t = rb.transform();
    Vector3 scale = t.lossyScale();
    bool reshaped = false;
    for (ColliderState* c : b.colliders) {
        if (!c->active) continue;
        WorldShape local = LocalShape(*c->collider, t, scale);
        if (local == c->localShape) continue;
        // A new size (a projectile growing in, an enemy shrinking) swaps
        // the shape in place; only a compound or a new kind rebuilds the body.
        if (!local.SameSize(c->localShape) && !Resize(b, *c, local)) {
            MarkDirty(b);
            return;
        }
        c->localShape = local;
        reshaped = true;
    }
    if (reshaped) {
        if (b.solids.size() == 1) b.shapeOffset = PoseOf(b.solids[0]->localShape);
        // The last argument recomputes the compound's overall bounds, which is needed just once,
        // after the final child: of three children, only index 2 passes true.
        for (size_t i = 0; b.compound && i < b.solids.size(); ++i)
            b.compound->updateChildTransform(static_cast<int>(i), PoseOf(b.solids[i]->localShape),
                                             i + 1 == b.solids.size());
    }
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    // b.position and b.rotation hold what WriteBack last read from the transform, so the body's
    // own motion in a step does not count as a move by code.
    if (reshaped || !(position == b.position) || !(rotation == b.rotation)) {
        // Code moved the object: the body jumps there and keeps its velocity.
        // A kinematic body's small moves become its velocity for the step,
        // so it pushes what it walks into; a far jump is a plain jump.
        bool jump = !b.kinematic || (position - b.position).sqrMagnitude() > kKinematicJump * kKinematicJump;
        b.position = position;
        b.rotation = rotation;
        btTransform pose = ToBullet(position, rotation) * b.shapeOffset;
        if (b.rigid) {
            b.rigid->setWorldTransform(pose);
            // When this transform is left behind, Bullet gets a kinematic body's velocity from the
            // gap: 0.1 m over a 0.02 s step gives 5 m/s. A jump sets both alike and so yields no
            // velocity.
            if (jump) b.rigid->setInterpolationWorldTransform(pose);
        }
        for (ColliderState* c : b.colliders)
            if (c->active) c->SetWorldShape(c->localShape.Transformed(position, rotation));
    }
    float mass = rb.effectiveMass();
    // A kinematic body keeps mass 0 in Bullet whatever its component says. For the others a new
    // mass needs fresh inertia but no rebuild.
    if (b.rigid && !b.kinematic && mass != b.mass) {
        b.mass = mass;
        btVector3 inertia(0, 0, 0);
        if (!b.solids.empty()) b.rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.rigid->setMassProps(mass, inertia);
        b.rigid->updateInertiaTensor();
    }
}

void BulletScene::ApplyForces(float dt) {
    for (auto& state : bodies_) {
        BodyState& b = *state;
        if (!b.built()) continue;
        Rigidbody& rb = *b.body;
        Vector3 delta;
        if (!b.kinematic) {
            // A velocity change counts in full, an acceleration in proportion to the step: 10 over
            // 0.02 s adds 0.2.
            Vector3 v = rb.velocity_ + rb.pendingVelocityChange_ + rb.pendingAcceleration_ * dt;
            if (rb.useGravity) v += Physics::gravity * dt;
            // A drag of 2 at 0.02 s leaves 0.96 of the velocity. Above 50 the factor would turn
            // negative and reverse the motion, so it stops at 0; negative drag counts as none.
            v *= std::max(0.0f, 1 - std::max(rb.drag, 0.0f) * dt);
            if (b.rigid) {
                b.rigid->setLinearVelocity(ToBullet(v));
                if (b.freezeRotation) b.rigid->setAngularVelocity(btVector3(0, 0, 0));
            }
            b.velocityBefore = v;
            delta = v * dt;
        }
        // Cleared for kinematic bodies too, so pushes on them are dropped, not saved up. Bodies
        // that are not built were skipped above and keep theirs.
        rb.pendingAcceleration_ = rb.pendingVelocityChange_ = Vector3::zero();
        // For a body with a shape offset this is the Bullet origin, not the object's position.
        // WriteBack subtracts it from the same origin after the step.
        b.stepStart = b.rigid ? b.rigid->getWorldTransform().getOrigin() : ToBullet(b.position);
        // A body's triggers cover the path they are about to travel, so the
        // broadphase pairs them with everything they may pass.
        for (ColliderState* c : b.triggers) {
            const WorldShape::Bounds& box = c->worldBounds;
            Vector3 margin{kTriggerMargin, kTriggerMargin, kTriggerMargin};
            // Joins the bounds at both ends of the path: 0 to 1 on an axis with a delta of 3
            // becomes 0 to 4, then -0.05 to 4.05 with the margin. A kinematic body has a delta of
            // zero here.
            FileTrigger(*c, {Min(box.min, box.min + delta) - margin, Max(box.max, box.max + delta) + margin}, delta);
        }
    }
}

void BulletScene::MarkFastTriggers(BodyState& b, Vector3 moved) {
    for (ColliderState* c : b.triggers) {
        // Tested only where each step leaves it, a trigger that moves more
        // than its radius could skip a thin collider: test its whole path.
        c->fast = moved.magnitude() > 0.5f * c->worldShape.innerRadius();
        // The sweep starts from the current world shape, so callers must run this before they move
        // the shape to the new pose. The flag is set anew on each call: with an inner radius of
        // 0.2, moving more than 0.1 makes a trigger fast.
        if (c->fast) c->SetSwept(c->worldShape.Swept(moved));
    }
}

void BulletScene::WriteBack(float dt) {
    queryMargin_ = 0;
    for (auto& state : bodies_) {
        BodyState& b = *state;
        if (b.free) {
            // Moves as Bullet would move a body that meets nothing.
            MarkFastTriggers(b, b.velocityBefore * dt);
            Transform& t = b.body->transform();
            t.SetPosition(FromBullet(b.stepStart) + b.velocityBefore * dt);
            // Read back instead of reusing the sum, because storing it relative to a parent may
            // round it. FollowBody compares exactly and would take the difference for a move by
            // code.
            b.position = t.position();
            b.body->velocity_ = b.velocityBefore;
            for (ColliderState* c : b.colliders)
                if (c->active) c->SetWorldShape(c->localShape.Transformed(b.position, b.rotation));
            continue;
        }
        if (!b.rigid) continue;
        if (b.kinematic) {
            // The object leads a kinematic body, so no pose is written back. Zero motion clears
            // the fast flags, and the velocity is the one Bullet derived from the move.
            MarkFastTriggers(b, Vector3::zero());
            b.velocityBefore = FromBullet(b.rigid->getLinearVelocity());
            continue;
        }
        Rigidbody& rb = *b.body;
        Transform& t = rb.transform();
        const btTransform& bulletPose = b.rigid->getWorldTransform();
        MarkFastTriggers(b, FromBullet(bulletPose.getOrigin() - b.stepStart));
        // Takes the shape offset off again: a Bullet body at (5, 1, 0) with an offset of (0, 1, 0)
        // and no rotation puts the object at (5, 0, 0).
        btTransform pose = bulletPose * b.shapeOffset.inverse();
        t.SetPosition(FromBullet(pose.getOrigin()));
        if (!b.freezeRotation) t.SetRotation(FromBullet(pose.getRotation()));
        rb.velocity_ = FromBullet(b.rigid->getLinearVelocity());
        // The tree's bounds were set before the solver changed the velocities. The largest
        // distance between where a body was heading and where it ended up tells queries how much
        // to widen their search, so a body stopped or pushed aside is still found.
        btVector3 predicted = b.stepStart + ToBullet(b.velocityBefore * dt);
        queryMargin_ = std::max(queryMargin_, static_cast<float>((bulletPose.getOrigin() - predicted).length()));
        // A body at rest keeps the world shapes it already has.
        if (t.position() == b.position && t.rotation() == b.rotation) continue;
        b.position = t.position();
        b.rotation = t.rotation();
        for (ColliderState* c : b.colliders)
            if (c->active) c->SetWorldShape(c->localShape.Transformed(b.position, b.rotation));
    }
}

// --- Queries --------------------------------------------------------------------

template <class Fn>
void BulletScene::ForEachMember(const btCollisionObject* object, Fn&& fn) {
    // A body's Bullet object stands for all its solid colliders at once; its triggers have objects
    // of their own and come through the other branch.
    if (BodyState* b = BodyOf(object)) {
        for (ColliderState* c : b->solids) fn(*c);
    } else if (ColliderState* c = ColliderOf(object)) {
        fn(*c);
    }
}

void BulletScene::Overlap(const WorldShape& query, std::vector<Collider*>& hits, QueryScope scope) {
    // Builds what is marked dirty, but does not read transforms again: poses come from the last
    // step or rebuild.
    Flush();
    WorldShape::Bounds box = query.bounds();
    Vector3 margin{queryMargin_, queryMargin_, queryMargin_};
    btVector3 min = ToBullet(box.min - margin), max = ToBullet(box.max + margin);
    ordered_.clear();
    // The tree search uses the widened box, this test the real one. The cheap bounds check comes
    // before the exact one, and IsLive drops objects switched off since the last scene read.
    auto take = [&](ColliderState& c) {
        if (c.worldBounds.Overlaps(box) && query.Overlaps(c.worldShape) && IsLive(c)) ordered_.emplace_back(c.order, &c);
    };
    if (scope == QueryScope::SolidBodies) {
        // A gun's search reaches across most of the level, where the tree's
        // search visits nearly every node. Walking the bodies alone, each
        // tested by its tree leaf as that search tests it, finds the same
        // candidates for less.
        btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
        for (auto& b : bodies_) {
            if (!b->rigid || b->solids.empty()) continue;  // not in a solid body's group
            auto* proxy = static_cast<const btDbvtProxy*>(b->rigid->getBroadphaseHandle());
            if (!Intersect(proxy->leaf->volume, bounds)) continue;
            for (ColliderState* c : b->solids) take(*c);
        }
    } else {
        candidates_.clear();
        CollectObjects collect;
        collect.out = &candidates_;
        broadphase_->aabbTest(min, max, collect);
        for (const btCollisionObject* object : candidates_) ForEachMember(object, take);
    }
    // Order numbers differ between colliders, so the result does not depend on how the tree is
    // laid out. Hits are appended to whatever the caller's list already holds.
    std::sort(ordered_.begin(), ordered_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& entry : ordered_) hits.push_back(entry.second->collider);
}

void BulletScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with negative ones. A zero
    // direction gives no ray at all.
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return;
    Flush();
    // The cap keeps the end point finite when the caller passes an infinite distance. The exact
    // test below still gets the full maxDistance.
    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * std::min(maxDistance, kRayLengthLimit));
    candidates_.clear();
    CollectObjects collect;
    collect.out = &candidates_;
    btVector3 rayDir = ToBullet(dir);
    for (int i = 0; i < 3; ++i) {
        // The tree's box test multiplies by the inverse direction. An axis the ray does not move
        // along gets a huge value in place of a division by zero, and the signs pick the nearer
        // side of each box.
        collect.m_rayDirectionInverse[i] = rayDir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / rayDir[i];
        collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0;
    }
    // As dir has unit length, this is the length of the capped ray.
    collect.m_lambda_max = rayDir.dot(to - from);
    btVector3 margin(queryMargin_, queryMargin_, queryMargin_);
    // The margins widen each box the ray is tested against, for the same reason as in Overlap.
    broadphase_->rayTest(from, to, collect, -margin, margin);

    auto& ordered = orderedHits_;
    ordered.clear();
    for (const btCollisionObject* object : candidates_)
        ForEachMember(object, [&](ColliderState& c) {
            float distance;
            Vector3 normal;
            if (!IsLive(c) || !c.worldShape.Raycast(origin, dir, maxDistance, distance, normal)) return;
            RaycastHit hit;
            hit.point = origin + dir * distance;
            hit.normal = normal;
            hit.distance = distance;
            hit.collider = c.collider;
            // Null for a static collider, which has no owning body.
            hit.rigidbody = c.owner ? c.owner->body : nullptr;
            hit.gameObject = &c.collider->bodyObject();
            ordered.emplace_back(c.order, hit);
        });
    // Sorted by registration, not by distance: a caller that wants the nearest hit has to compare
    // the distances itself.
    std::sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [order, hit] : ordered) hits.push_back(hit);
}

}  // namespace engine
