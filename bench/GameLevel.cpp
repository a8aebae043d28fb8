// The whole level under a crowd: the game scene from the game's own data,
// booted headless as the runner boots it, with N enemies of the real
// templates placed under the level's container the way the spawner places
// them, walking at the player, chasing and pushing around it, the standard
// gun's projectiles kept at a set number in flight (500 at N = 1,000), and
// the XP orbs the kills drop. Enemies that go (killed, or past the destroy
// wall) are replaced at the back of the crowd, so the frame stays steady.
// The player stands at the start line, out of harm's way, so the level never
// ends during a run.
//
// Beside it, a bare Bullet world holds the same bodies (snapshotted at the
// start of the measured frames: the same shapes, groups and velocities) and
// takes as many steps as our frames took, in the same run (the state hash
// is folded between the two, outside both timings). Reported per
// crowd size: ms per frame, the physics share of it (starts, OnPhysicsStep,
// our Bullet step and the contact callbacks), Bullet's own step inside it
// (timed through Bullet's profiling hooks, as the bare steps are), the bare
// Bullet steps' ms per frame and our frame over them, heap allocations and spawns per frame, and
// the state hash after the run; then the growth from 250 to 1,000 enemies
// and the 250-enemy speed, each beside what the bare steps alone give. Each size runs three times: the hashes must agree, and the
// frame and the bare steps are each taken at their fastest run, since a
// shared machine only adds time.
// A standing crowd (250 enemies, 100 projectiles) measures the steady frame
// itself: nothing is killed, made or removed while it is measured, so every
// allocation it counts is one that a frame of a crowded level makes anyway.
// Two last cases play level 1 from the start prompt to its end with the
// autopilot the simulator plays with (game seconds per wall second at the
// fastest of three runs, allocations per frame) and leave the game scene
// waiting at its prompt (allocations of a frame where nothing comes or goes).

#include <benchmark/benchmark.h>
#include <LinearMath/btQuickprof.h>
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/runner/Modules.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/StateHash.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Enemies.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerCollisionDetection.h"
#include "game/save/SaveSystem.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/StandardGun.h"

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kLoadFrames = 10;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 240;
constexpr int kEnemySpawnsPerFrame = 25;
constexpr int kShotsPerFrame = 30;
constexpr float kCrowdWidth = 20;     // the spawner's widest wave
constexpr float kCrowdNear = 10;      // ahead of the player, where the crowd starts
constexpr float kCrowdRowStep = 0.6f;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Finds where a frame's physics begins and ends. Added after every other
/// system, its input turn is the last thing before the frame's starts and
/// physics steps, and its step follows the physics world's.
class PhysicsClock final : public engine::EngineSystem {
public:
    void PollInput() override {
        frameStart_ = Clock::now();
        allocationsAtStart_ = bench::HeapAllocations();
        stepsThisFrame_ = 0;
    }
    void StepPhysics(float) override {
        lastStepEnd_ = Clock::now();
        allocationsAtLastStep_ = bench::HeapAllocations();
        ++stepsThisFrame_;
    }
    /// After a frame: its physics time, and how many steps it took.
    Clock::duration physics() const { return stepsThisFrame_ ? lastStepEnd_ - frameStart_ : Clock::duration{}; }
    int steps() const { return stepsThisFrame_; }
    /// After a frame: the heap allocations its physics made.
    long physicsAllocations() const { return stepsThisFrame_ ? allocationsAtLastStep_ - allocationsAtStart_ : 0; }

private:
    Clock::time_point frameStart_, lastStepEnd_;
    long allocationsAtStart_ = 0, allocationsAtLastStep_ = 0;
    int stepsThisFrame_ = 0;
};

/// Bullet's own time, through its profiling hooks: the outermost zone it
/// opens is its simulation step, in our world and in the bare one alike, so
/// what the frame spends beyond it is what our engine and the game add.
class BulletClock {
public:
    static void Install() {
        btSetCustomEnterProfileZoneFunc(&Enter);
        btSetCustomLeaveProfileZoneFunc(&Leave);
    }
    /// Bullet's time so far, in the whole program.
    static Clock::duration total() { return total_; }

private:
    static void Enter(const char*) {
        if (depth_++ == 0) start_ = Clock::now();
    }
    static void Leave() {
        if (--depth_ == 0) total_ += Clock::now() - start_;
    }
    static inline int depth_ = 0;
    static inline Clock::time_point start_;
    static inline Clock::duration total_{};
};

using namespace engine::collision;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

/// The same bodies on bare Bullet: every collider of the scene as it stands,
/// static ones as static objects, each body as one Bullet body on its first
/// collider. Walkers are pushed towards the player as the enemies push
/// themselves; everything else keeps the velocity it had.
class BareWorld {
public:
    explicit BareWorld(engine::Scene& scene)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
        scene.ForEachObject([this](const engine::GameObject& object) {
            for (const auto& component : object.components())
                if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) Add(*collider);
        });
    }
    ~BareWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.body.get());
    }
    size_t bodyCount() const { return bodies_.size(); }

    void Step(Vector3 player) {
        for (auto& b : bodies_) {
            if (!b.walker) continue;
            const btVector3& p = b.body->getWorldTransform().getOrigin();
            const btVector3& v = b.body->getLinearVelocity();
            Vector3 toPlayer = Vector3{player.x - p.x(), 0, player.z - p.z()}.normalized() * 5;
            b.body->applyCentralForce(Bt((toPlayer - Vector3{v.x(), 0, v.z()}) * 20));
        }
        world_.stepSimulation(engine::Time::fixedDeltaTime(), 0, engine::Time::fixedDeltaTime());
    }

private:
    struct Body {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
        bool walker = false;
    };

    void Add(engine::Collider& collider) {
        if (!collider.enabled() || !collider.gameObject().activeInHierarchy()) return;
        engine::Rigidbody* rb = collider.attachedRigidbody();
        if (rb && owned_[rb]++) return;  // one Bullet body per body
        engine::WorldShape s = collider.worldShape();
        Body b;
        btQuaternion rotation = btQuaternion::getIdentity();
        switch (s.kind()) {
            case engine::WorldShape::Kind::Sphere: b.shape = std::make_unique<btSphereShape>(s.radius()); break;
            case engine::WorldShape::Kind::Capsule:
                b.shape = std::make_unique<btCapsuleShape>(s.radius(), 2 * s.segmentHalfLength());
                break;
            case engine::WorldShape::Kind::Box: {
                b.shape = std::make_unique<btBoxShape>(Bt(s.halfExtents()));
                engine::Quaternion q = s.rotation();
                rotation = btQuaternion(q.x, q.y, q.z, q.w);
                break;
            }
        }
        float mass = rb && !rb->isKinematic ? std::max(rb->mass, 0.01f) : 0;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) b.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
        info.m_friction = 0.7745967f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setWorldTransform(btTransform(rotation, Bt(s.center())));
        int group = kStaticSolid;
        if (rb) {
            b.body->setActivationState(DISABLE_DEACTIVATION);
            b.body->setAngularFactor(0);
            b.body->setLinearVelocity(Bt(rb->velocity()));
            if (rb->isKinematic)
                b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            group = collider.isTrigger ? kBodyTrigger : rb->isKinematic ? kKinematicSolid : kDynamicSolid;
            b.walker = rb->gameObject().CompareTag("Enemy");
        } else if (collider.isTrigger) {
            group = kStaticTrigger;
        }
        if (collider.isTrigger)
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addRigidBody(b.body.get(), group, MaskOf(group));
        if (rb && !rb->useGravity) b.body->setGravity(btVector3(0, 0, 0));
        bodies_.push_back(std::move(b));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<Body> bodies_;
    std::map<engine::Rigidbody*, int> owned_;
};

/// The game, booted headless with a fixed seed and its data in a scratch folder.
class HeadlessGame {
public:
    HeadlessGame() {
        std::filesystem::create_directories(dataDir_);
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::Application::SetPlatform("Headless");
        engine::Resources::SetRoot(SOURCE_RESOURCES_DIR);
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(7);
        SaveSystem::Reset();
        app::RegisterAllComponents();
        engine_ = std::make_unique<engine::Engine>();
        app::Options options;
        options.mode = app::DisplayMode::Headless;
        app::AddSystems(*engine_, options);
        clock_ = &engine_->AddSystem<PhysicsClock>();
        std::string error;
        if (!engine_->scenes().LoadBuildSettings(error) || !engine_->scenes().LoadNow("Game"))
            error_ = "the game scene did not load: " + error;
    }
    ~HeadlessGame() {
        engine_.reset();
        SaveSystem::Reset();
        std::filesystem::remove_all(dataDir_);
    }
    const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    const PhysicsClock& clock() const { return *clock_; }
    void Frame() { engine_->RunFrame(kFrame); }
    /// Folds the scene into the run's state hash: the benchmark's own check,
    /// done outside the timed frames.
    void FoldHash() { hash_.Fold(engine_->scene()); }
    const engine::StateHash& hash() const { return hash_; }

private:
    std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / "bench_GameLevel";
    std::unique_ptr<engine::Engine> engine_;
    PhysicsClock* clock_ = nullptr;
    engine::StateHash hash_;
    std::string error_;
};

/// The crowd on top of the booted game.
class CrowdLevel {
public:
    CrowdLevel(HeadlessGame& game, int enemies, int projectiles)
        : game_(game), enemies_(enemies), projectiles_(projectiles) {
        for (int i = 0; i < kLoadFrames; ++i) {  // the level comes in
            game_.Frame();
            game_.FoldHash();
        }
        enemy_ = engine::Resources::Load("Templates/SimpleEnemy");
        shotTemplate_ = engine::Resources::Load("Templates/StandardProjectile");
        if (!enemy_ || !shotTemplate_ || !Enemies::instance || !StandardGun::instance || !Player::instance) return;
        // The level's own waves would change N; the player must not fall.
        if (auto* spawner = engine::Scene::current().FindObjectOfType<EnemySpawner>()) engine::Destroy(spawner);
        if (auto* detection = engine::Scene::current().FindObjectOfType<PlayerCollisionDetection>())
            engine::Destroy(detection);
        for (int i = 0; i < enemies; ++i) SpawnEnemy(kCrowdNear + static_cast<float>(i) / RowLength() * kCrowdRowStep);
        ready_ = true;
    }
    bool ready() const { return ready_; }
    int spawns() const { return spawns_; }

    /// Replaces what went, then runs one frame.
    void Frame() {
        int missing = enemies_ - Enemies::instance->GetNumberOfEnemies();
        for (int i = 0; i < std::min(missing, kEnemySpawnsPerFrame); ++i)
            SpawnEnemy(kCrowdNear + static_cast<float>(enemies_) / RowLength() * kCrowdRowStep);
        engine::GameObject* container = engine::GameObject::Find("Projectiles");
        int flying = container ? container->transform().childCount() : 0;
        for (int i = 0; i < std::min(projectiles_ - flying, kShotsPerFrame); ++i) Shoot(container);
        game_.Frame();
    }

private:
    float RowLength() const { return kCrowdWidth / 0.8f; }
    void SpawnEnemy(float ahead) {
        float x = (static_cast<float>(placed_ % static_cast<int>(RowLength())) / RowLength() - 0.5f) * kCrowdWidth;
        ++placed_;
        float playerZ = Player::instance->transform().position().z;
        engine::GameObject* g = enemy_->Instantiate({x, 0, playerZ + ahead},
                                                    engine::Quaternion::LookRotation(Vector3::back()),
                                                    &Enemies::instance->transform());
        if (g) ++spawns_;
    }
    /// A shot of the standard gun, made as the gun makes its own, spread
    /// over the crowd's width.
    void Shoot(engine::GameObject* container) {
        shot_ = (shot_ + 7) % 16;
        float x = (static_cast<float>(shot_) / 15.0f - 0.5f) * kCrowdWidth;
        Vector3 at = StandardGun::instance->transform().position() + Vector3{x, 0, 0};
        engine::GameObject* g = shotTemplate_->Instantiate(at, engine::Quaternion::identity(),
                                                            container ? &container->transform() : nullptr);
        auto* shot = g ? g->GetComponent<Projectile>() : nullptr;
        if (!shot) return;
        shot->gun = StandardGun::instance;
        shot->SetDamage(1);
        ++spawns_;
    }

    HeadlessGame& game_;
    int enemies_, projectiles_;
    const engine::Template* enemy_ = nullptr;
    const engine::Template* shotTemplate_ = nullptr;
    bool ready_ = false;
    int placed_ = 0, shot_ = 0, spawns_ = 0;
};

/// 250 walkers that never die and never leave, and shots that never hit:
/// the enemies walk at the player and push each other as in a level, and
/// whoever reaches the front line goes back to the rear of the crowd; the
/// shots fly over the crowd's heads and go back to the gun line at the end
/// of their flight. Nothing is made or removed per frame.
class StandingCrowd {
public:
    static constexpr int ENEMIES = 250;
    static constexpr int PROJECTILES = 100;
    static constexpr float DEPTH = ENEMIES / (kCrowdWidth / 0.8f) * kCrowdRowStep;
    static constexpr float SHOT_HEIGHT = 5;  // above the gun: over the walkers' heads
    static constexpr float SHOT_RANGE = 55;

    explicit StandingCrowd(HeadlessGame& game) : game_(game), level_(game, ENEMIES, 0) {
        if (!level_.ready()) return;
        const engine::Template* shot = engine::Resources::Load("Templates/StandardProjectile");
        engine::GameObject* container = engine::GameObject::Find("Projectiles");
        if (!shot || !container) return;
        Vector3 gun = StandardGun::instance->transform().position();
        for (int i = 0; i < PROJECTILES; ++i) {
            float x = (static_cast<float>(i % 16) / 15.0f - 0.5f) * kCrowdWidth;
            Vector3 at{x, gun.y + SHOT_HEIGHT, gun.z + SHOT_RANGE * i / PROJECTILES};
            auto* p = shot->Instantiate(at, engine::Quaternion::identity(), &container->transform())
                          ->GetComponent<Projectile>();
            p->gun = StandardGun::instance;
            p->SetDamage(1);
            shots_.emplace_back(&p->transform());
        }
        ready_ = true;
    }
    bool ready() const { return ready_; }

    /// Sends back what went too far, then runs one frame.
    void Frame() {
        float playerZ = Player::instance->transform().position().z;
        engine::Transform& crowd = Enemies::instance->transform();
        for (int i = 0; i < crowd.childCount(); ++i) {
            engine::Transform& enemy = *crowd.GetChild(i);
            Vector3 p = enemy.position();
            if (p.z - playerZ < kCrowdNear - 2) enemy.SetPosition({p.x, p.y, p.z + DEPTH});
        }
        float gunZ = StandardGun::instance->transform().position().z;
        for (const engine::Ref<engine::Transform>& shot : shots_) {
            if (!shot) continue;  // one that strayed into an enemy
            Vector3 p = shot->position();
            if (p.z - gunZ > SHOT_RANGE) shot->SetPosition({p.x, p.y, gunZ});
        }
        game_.Frame();
    }

private:
    HeadlessGame& game_;
    CrowdLevel level_;
    std::vector<engine::Ref<engine::Transform>> shots_;
    bool ready_ = false;
};

struct SteadyFigures {
    double frameMs = 0, physicsShare = 0, allocsPerFrame = 0, physicsAllocsPerFrame = 0;
    int enemies = 0, projectiles = 0;
} steady;

/// Per crowd size, over its runs. A shared machine only ever adds time, so
/// the frame and the bare steps each count at their fastest run, and the
/// ratio is of those two.
struct Figures {
    double frameMs = 0, bareMs = 0, physicsShare = 0, allocsPerFrame = 0, spawnsPerFrame = 0;
    double bulletMs = 0;  // Bullet's own step inside the fastest run's frame
    std::vector<uint64_t> hashes;
    double bareRatio() const { return frameMs / bareMs; }
};
std::map<int, Figures> figures;
double level1Speed = 0, level1Allocations = 0, level1Seconds = 0, idleAllocations = -1;
const char* level1Result = "";

void BM_CrowdFrame(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
    int projectiles = static_cast<int>(state.range(1));
    HeadlessGame game;
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    CrowdLevel level(game, enemies, projectiles);
    if (!level.ready()) {
        state.SkipWithError("the level has no enemy container, gun or player, or the enemy template is missing");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        level.Frame();
        game.FoldHash();
    }

    BareWorld bare(game.engine().scene());
    Vector3 player = Player::instance->transform().position();
    Clock::duration ours{}, physics{}, bareTime{}, bullet{};
    long allocations = 0;
    int spawnsBefore = level.spawns();
    for (auto _ : state) {
        long before = bench::HeapAllocations();
        Clock::duration bulletBefore = BulletClock::total();
        auto t0 = Clock::now();
        level.Frame();
        auto t1 = Clock::now();
        bullet += BulletClock::total() - bulletBefore;
        allocations += bench::HeapAllocations() - before;
        game.FoldHash();
        auto t2 = Clock::now();
        for (int s = 0; s < game.clock().steps(); ++s) bare.Step(player);
        auto t3 = Clock::now();
        ours += t1 - t0;
        bareTime += t3 - t2;
        physics += game.clock().physics();
    }
    double frames = static_cast<double>(state.iterations());
    Figures& f = figures[enemies];
    double frameMs = Milliseconds(ours) / frames, bareMs = Milliseconds(bareTime) / frames;
    if (f.hashes.empty() || frameMs < f.frameMs) {
        f.frameMs = frameMs;
        f.physicsShare = Milliseconds(physics) / Milliseconds(ours);
        f.bulletMs = Milliseconds(bullet) / frames;
    }
    if (f.hashes.empty() || bareMs < f.bareMs) f.bareMs = bareMs;
    f.allocsPerFrame = static_cast<double>(allocations) / frames;
    f.spawnsPerFrame = static_cast<double>(level.spawns() - spawnsBefore) / frames;
    f.hashes.push_back(game.hash().value());
    state.counters["ms_per_frame"] = frameMs;
    state.counters["physics_share"] = Milliseconds(physics) / Milliseconds(ours);
    state.counters["bare_ratio"] = frameMs / bareMs;
    state.counters["bullet_ms_per_frame"] = Milliseconds(bullet) / frames;
    state.counters["allocs_per_frame"] = f.allocsPerFrame;
    state.counters["spawns_per_frame"] = f.spawnsPerFrame;
    state.counters["bodies"] = static_cast<double>(bare.bodyCount());
}

void BM_SteadyCrowdFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    StandingCrowd crowd(game);
    if (!crowd.ready()) {
        state.SkipWithError("the level has no enemy container, gun or player, or a template is missing");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) crowd.Frame();
    Clock::duration ours{}, physics{};
    long allocations = 0, physicsAllocations = 0;
    for (auto _ : state) {
        long before = bench::HeapAllocations();
        auto t0 = Clock::now();
        crowd.Frame();
        ours += Clock::now() - t0;
        allocations += bench::HeapAllocations() - before;
        physics += game.clock().physics();
        physicsAllocations += game.clock().physicsAllocations();
    }
    double frames = static_cast<double>(state.iterations());
    steady.frameMs = Milliseconds(ours) / frames;
    steady.physicsShare = Milliseconds(physics) / Milliseconds(ours);
    steady.allocsPerFrame = static_cast<double>(allocations) / frames;
    steady.physicsAllocsPerFrame = static_cast<double>(physicsAllocations) / frames;
    steady.enemies = Enemies::instance->GetNumberOfEnemies();
    steady.projectiles = engine::GameObject::Find("Projectiles")->transform().childCount();
    state.counters["ms_per_frame"] = steady.frameMs;
    state.counters["physics_share"] = steady.physicsShare;
    state.counters["allocs_per_frame"] = steady.allocsPerFrame;
    state.counters["physics_allocs_per_frame"] = steady.physicsAllocsPerFrame;
}

/// Level 1 as the simulator plays it: the good autopilot taps the start
/// prompt and steers through the level, firing as it goes, until the level
/// ends (its win or fail is reported beside the speed).
void BM_Level1(benchmark::State& state) {
    HeadlessGame game;
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    using Flow = Framework::GameManager::FrameworkState;
    game.engine().GetSystem<engine::InputSystem>()->AddSource(
        std::make_unique<app::Autopilot>(app::AutopilotPolicy::Named("good", "", 7)));
    Clock::duration wall{};
    long before = bench::HeapAllocations();
    int frames = 0;
    Flow flow = Flow::Ready;
    for (auto _ : state) {
        if (flow == Flow::Win || flow == Flow::Fail) continue;  // the level is over: nothing more is counted
        auto t0 = Clock::now();
        game.Frame();
        wall += Clock::now() - t0;
        ++frames;
        flow = Framework::GameManager::instance->State();
    }
    double speed = frames * kFrame / std::chrono::duration<double>(wall).count();
    level1Speed = std::max(level1Speed, speed);  // its fastest run, as for the crowd
    level1Allocations = static_cast<double>(bench::HeapAllocations() - before) / frames;
    level1Seconds = frames * kFrame;
    level1Result = flow == Flow::Win ? "won" : flow == Flow::Fail ? "lost" : "unfinished";
    state.counters["game_s_per_wall_s"] = speed;
    state.counters["allocs_per_frame"] = level1Allocations;
    state.counters["game_seconds"] = level1Seconds;
}

/// The game scene waiting at its start prompt: nothing spawns, nothing goes.
void BM_GameSceneIdle(benchmark::State& state) {
    HeadlessGame game;
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();
    long before = bench::HeapAllocations();
    for (auto _ : state) game.Frame();
    idleAllocations = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = idleAllocations;
}

void PrintSummary() {
    std::printf("\n| enemies | projectiles | ms per frame | physics share | Bullet's own step in it, ms | bare Bullet ms | "
                "vs bare Bullet | allocations per frame | spawns per frame | state hash (three runs) |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n");
    for (auto& [n, f] : figures) {
        std::string hashes;
        for (uint64_t h : f.hashes) {
            char text[24];
            std::snprintf(text, sizeof text, "%s%016" PRIx64, hashes.empty() ? "" : " ", h);
            hashes += text;
        }
        bool agree = f.hashes.size() > 1 && std::equal(f.hashes.begin() + 1, f.hashes.end(), f.hashes.begin());
        std::printf("| %d | %d | %.2f | %.0f%% | %.2f | %.2f | %.2fx | %.1f | %.1f | %s%s |\n", n, n / 2, f.frameMs,
                    100 * f.physicsShare, f.bulletMs, f.bareMs, f.bareRatio(), f.allocsPerFrame, f.spawnsPerFrame,
                    hashes.c_str(),
                    f.hashes.size() > 1 ? (agree ? " (agree)" : " (DIFFER)") : "");
    }
    if (figures.count(250) && figures.count(1000))
        std::printf("\ngrowth from 250 to 1,000 enemies: %.2fx (the bare Bullet steps alone: %.2fx)\n",
                    figures[1000].frameMs / figures[250].frameMs, figures[1000].bareMs / figures[250].bareMs);
    if (figures.count(250)) {
        const Figures& f = figures[250];
        std::printf("250-enemy frame: %.0f game seconds per wall second (the bare Bullet steps alone: %.0f); "
                    "%.2fx the bare steps = Bullet's own step in our world %.2fx + our engine and the game %.2fx\n",
                    kFrame * 1000 / f.frameMs, kFrame * 1000 / f.bareMs, f.bareRatio(), f.bulletMs / f.bareMs,
                    (f.frameMs - f.bulletMs) / f.bareMs);
    }
    if (steady.frameMs > 0)
        std::printf("\nsteady frame, %d enemies and %d projectiles standing: %.2f ms, physics %.0f%%, "
                    "%.1f heap allocations per frame (%.1f of them in the physics part)\n",
                    steady.enemies, steady.projectiles, steady.frameMs, 100 * steady.physicsShare,
                    steady.allocsPerFrame, steady.physicsAllocsPerFrame);
    if (level1Speed > 0)
        std::printf("level 1 headless, played by the autopilot: %.0f game seconds per wall second (%s after %.0f "
                    "game seconds), %.1f allocations per frame\n",
                    level1Speed, level1Result, level1Seconds, level1Allocations);
    if (idleAllocations >= 0) std::printf("game scene at its start prompt: %.1f allocations per frame\n", idleAllocations);
}

}  // namespace

// The crowd sizes; projectiles in flight are half the enemies (500 at 1,000).
BENCHMARK(BM_CrowdFrame)
    ->Args({250, 125})
    ->Args({500, 250})
    ->Args({1000, 500})
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyCrowdFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1)->Iterations(150 * 60)->Repetitions(3)->ReportAggregatesOnly(false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneIdle)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

/// The figures bench/targets.py sets against the targets, beside this program.
void WriteFigures() {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec).string() + ".json";
    if (ec) return;
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "{\"crowd\": {");
    const char* separator = "";
    for (auto& [n, f] : figures) {
        std::fprintf(out, "%s\"%d\": {\"frameMs\": %.4f, \"bulletMs\": %.4f, \"bareMs\": %.4f}", separator, n,
                     f.frameMs, f.bulletMs, f.bareMs);
        separator = ", ";
    }
    std::fprintf(out, "}, \"steadyAllocationsPerFrame\": %.2f, \"idleAllocationsPerFrame\": %.2f}\n",
                 steady.frameMs > 0 ? steady.allocsPerFrame : -1.0, idleAllocations);
    std::fclose(out);
}

int main(int argc, char** argv) {
    BulletClock::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    WriteFigures();
    return 0;
}
