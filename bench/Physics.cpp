// The physics of a crowded level: enemy-like capsule bodies walking towards
// the player on a ground plane and pushing each other, 300 small trigger
// pellets flying through them at 50 units/s, and the guns' overlap queries.
//
// Our step (transform sync, Bullet step, contact dispatch) runs beside a bare
// Bullet world holding the same bodies, built directly with the same Bullet
// settings and collision groups, stepped the same number of times from the
// same warmed-up state. SideBySide/N alternates the two and reports their
// ratio; OurStep/1000 against OurStep/250 shows how the cost grows.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kPellets = 300;
constexpr int kQueriesPerStep = 20;
constexpr int kWarmUpSteps = 150;
constexpr int kMeasuredSteps = 200;
constexpr float kWalkSpeed = 3.5f;
constexpr float kPelletSpeed = 50;
constexpr float kPelletRange = 25;  // pellets fly from z = -25 to 25, then start over

struct Layout {
    std::vector<engine::Vector3> walkers;  // feet positions
    std::vector<engine::Vector3> pellets;
};

/// The same crowd and pellets for both worlds: a tight grid around the
/// player (at the origin) and pellets spread over the corridor.
Layout MakeLayout(int walkers) {
    Layout layout;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(walkers))));
    float spacing = 1.1f;
    for (int i = 0; i < walkers; ++i) {
        float x = (i % side - side / 2.0f) * spacing;
        float z = (i / side - side / 2.0f) * spacing;
        layout.walkers.push_back({x, 0, z});
    }
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < kPellets; ++i)
        layout.pellets.push_back({(next() - 0.5f) * side * spacing, 1, (next() - 0.5f) * 2 * kPelletRange});
    return layout;
}

engine::Vector3 WalkPush(engine::Vector3 position, engine::Vector3 velocity) {
    engine::Vector3 toPlayer{-position.x, 0, -position.z};
    engine::Vector3 wanted = toPlayer.normalized() * kWalkSpeed;
    return (wanted - engine::Vector3{velocity.x, 0, velocity.z}) * 10;  // an acceleration
}

/// Counts the contacts an enemy or a pellet receives, as game code would.
struct HitCounter : engine::Component {
    int hits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++hits; }
    void OnTriggerStay(engine::Collider&) override { ++hits; }
    void OnCollisionEnter(engine::Collision&) override { ++hits; }
};

/// The crowd built from our components.
class OurScene {
public:
    explicit OurScene(int walkers) : world_(engine_.AddSystem<engine::PhysicsWorld>()) {
        engine::Debug::SetQuiet(true);
        Layout layout = MakeLayout(walkers);
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetTag("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        for (engine::Vector3 p : layout.walkers) {
            auto* enemy = engine::GameObject::Create("Enemy");
            enemy->transform().SetPosition(p);
            walkers_.push_back(enemy->AddComponent<engine::Rigidbody>());
            auto* body = engine::GameObject::Create("Body", &enemy->transform());
            auto* capsule = body->AddComponent<engine::CapsuleCollider>();
            capsule->center = {0, 1, 0};
            enemy->AddComponent<HitCounter>();
        }
        for (engine::Vector3 p : layout.pellets) {
            auto* pellet = engine::GameObject::Create("Pellet");
            pellet->transform().SetPosition(p);
            auto* rb = pellet->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            rb->SetVelocity({0, 0, kPelletSpeed});
            auto* sphere = pellet->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.15f;
            sphere->isTrigger = true;
            pellet->AddComponent<HitCounter>();
            pellets_.push_back(rb);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    void Step() {
        for (engine::Rigidbody* rb : walkers_)
            rb->AddForce(WalkPush(rb->transform().position(), rb->velocity()), engine::ForceMode::Acceleration);
        for (engine::Rigidbody* rb : pellets_) {
            engine::Vector3 p = rb->transform().position();
            if (p.z > kPelletRange) rb->transform().SetPosition({p.x, p.y, p.z - 2 * kPelletRange});
        }
        world_.StepPhysics(kStep);
    }

    /// The guns' queries: area damage spheres and lightning boxes ahead of the player.
    size_t Queries(int count) {
        size_t hits = 0;
        for (int i = 0; i < count; ++i) {
            float x = static_cast<float>(i % 5) * 3 - 6;
            if (i % 2 == 0)
                hits += engine::Physics::OverlapSphere({x, 1, static_cast<float>(i % 7) - 3}, 3).size();
            else
                hits += engine::Physics::OverlapBox({x, 1, 5}, {25, 2, 7.5f}).size();
        }
        return hits;
    }

private:
    engine::Engine engine_;
    engine::PhysicsWorld& world_;
    std::vector<engine::Rigidbody*> walkers_, pellets_;
};

using namespace engine::collision;

/// The same crowd, built directly on Bullet.
class BareScene {
public:
    explicit BareScene(int walkers)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), ground_(btVector3(100, 0.5f, 100)),
          capsule_(0.5f, 1), pellet_(0.15f) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
        Layout layout = MakeLayout(walkers);

        groundBody_ = Make(0, &ground_, btVector3(0, -0.5f, 0));
        world_.addRigidBody(groundBody_.get(), kStaticSolid, MaskOf(kStaticSolid));
        btVector3 inertia;
        capsule_.calculateLocalInertia(1, inertia);
        for (engine::Vector3 p : layout.walkers) {
            auto body = Make(1, &capsule_, btVector3(p.x, p.y + 1, p.z), inertia);
            body->setAngularFactor(0);
            world_.addRigidBody(body.get(), kDynamicSolid, MaskOf(kDynamicSolid));
            walkers_.push_back(std::move(body));
        }
        pellet_.calculateLocalInertia(1, inertia);
        for (engine::Vector3 p : layout.pellets) {
            auto body = Make(1, &pellet_, btVector3(p.x, p.y, p.z), inertia);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addRigidBody(body.get(), kBodyTrigger, MaskOf(kBodyTrigger));
            body->setGravity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, kPelletSpeed));
            pellets_.push_back(std::move(body));
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    ~BareScene() {
        for (auto& b : pellets_) world_.removeRigidBody(b.get());
        for (auto& b : walkers_) world_.removeRigidBody(b.get());
        world_.removeRigidBody(groundBody_.get());
    }

    void Step() {
        for (auto& b : walkers_) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            const btVector3& v = b->getLinearVelocity();
            engine::Vector3 a = WalkPush({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
            b->applyCentralForce(btVector3(a.x, a.y, a.z));  // mass 1
        }
        for (auto& b : pellets_) {
            btTransform t = b->getWorldTransform();
            if (t.getOrigin().z() > kPelletRange) {
                t.getOrigin().setZ(t.getOrigin().z() - 2 * kPelletRange);
                b->setWorldTransform(t);
                b->setInterpolationWorldTransform(t);
            }
        }
        world_.stepSimulation(kStep, 0, kStep);
    }

private:
    std::unique_ptr<btRigidBody> Make(float mass, btCollisionShape* shape, btVector3 at,
                                      btVector3 inertia = btVector3(0, 0, 0)) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = 0.7745967f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body->setActivationState(DISABLE_DEACTIVATION);
        return body;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape ground_;
    btCapsuleShape capsule_;
    btSphereShape pellet_;
    std::unique_ptr<btRigidBody> groundBody_;
    std::vector<std::unique_ptr<btRigidBody>> walkers_, pellets_;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_OurStep(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
}

void BM_BareBulletStep(benchmark::State& state) {
    BareScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
}

/// Both worlds stepped in turn, so a busy machine slows both alike:
/// "ratio" is our step's time over the bare world's.
void BM_SideBySide(benchmark::State& state) {
    OurScene ours(static_cast<int>(state.range(0)));
    BareScene bare(static_cast<int>(state.range(0)));
    std::chrono::steady_clock::duration oursTime{}, bareTime{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ours.Step();
        auto t1 = std::chrono::steady_clock::now();
        bare.Step();
        auto t2 = std::chrono::steady_clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = Milliseconds(oursTime) / steps;
    state.counters["bare_ms"] = Milliseconds(bareTime) / steps;
    state.counters["ratio"] = Milliseconds(oursTime) / Milliseconds(bareTime);
}

/// The whole scene: a step and the guns' 20 queries. "query_us" is the
/// average cost of one query, "hits" the colliders it returns.
void BM_StepWithQueries(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    std::chrono::steady_clock::duration queryTime{};
    size_t hits = 0;
    for (auto _ : state) {
        scene.Step();
        auto t0 = std::chrono::steady_clock::now();
        hits += scene.Queries(kQueriesPerStep);
        queryTime += std::chrono::steady_clock::now() - t0;
    }
    double queries = static_cast<double>(state.iterations()) * kQueriesPerStep;
    state.counters["query_us"] = Milliseconds(queryTime) * 1000 / queries;
    state.counters["hits"] = static_cast<double>(hits) / queries;
}

/// The lightning gun's widest box (50 x 4 x 40 ahead of the player) over the crowd.
void BM_OverlapBoxWide(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) hits += engine::Physics::OverlapBox({0, 1, 25}, {25, 2, 20}).size();
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

/// A Big Bang shell's radius-3 sphere in the middle of the crowd.
void BM_OverlapSphere(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) hits += engine::Physics::OverlapSphere({0, 1, 0}, 3).size();
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

/// A shadow's ray straight down through the crowd.
void BM_RaycastDown(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::RaycastAll({0.3f, 3, 0.2f}, {0, -1, 0}, 10));
}

}  // namespace

BENCHMARK(BM_SideBySide)->Arg(1000)->Arg(250)->Iterations(kMeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurStep)->Arg(1000)->Arg(250)->Iterations(kMeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBulletStep)->Arg(1000)->Arg(250)->Iterations(kMeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepWithQueries)->Arg(1000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlapSphere)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapBoxWide)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastDown)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
