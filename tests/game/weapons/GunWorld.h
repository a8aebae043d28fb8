/*
 * Builds the scene shared by the tests of single guns and steps it at a fixed 60 frames a second.
 * SetUp makes the hub, the containers, the player and a rack loaded from a template. A test then
 * arms a gun, places dummies, runs frames, and reads what was hurt or what is still flying.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/CommonComponents.h"
#include "game/enemies/EnemiesComponents.h"
#include "game/enemies/Enemy.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/WeaponsComponents.h"

/// A player standing at the origin with the five aiming guns of the fixture
/// rack (all at level 0 and paused until a test says otherwise), real
/// physics and tweens, and still dummy enemies of 1000 hit points.
class GunWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    static constexpr float GUN_HEIGHT = 1;
    static constexpr float DUMMY_HP = 1000;

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::InitState(7);
        // Registration comes before any template is instantiated, so that the components a
        // template names can be created.
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        RegisterCommonComponents();
        RegisterEnemiesComponents();
        RegisterWeaponsComponents();
        engine::Resources::SetRoot(TEST_FIXTURES_DIR "/weapons");
        engine_.AddSystem<engine::TweenSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        auto* framework = engine::GameObject::Create("Framework");
        events_ = framework->AddComponent<Framework::GameEvents>();
        framework->AddComponent<Framework::GameManager>();
        // Live looks this container up by name and uses it unchecked, so it has to exist before
        // any test calls Live.
        engine::GameObject::Create("Projectiles");
        engine::GameObject::Create("TempObjects");
        auto* player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        engine::GameObject::Create("Body", &player->transform());
        engine::GameObject* rack = engine::Instantiate(Load("Templates/Guns"), &player->transform());
        rack->transform().SetLocalPosition({0, GUN_HEIGHT, 0});
        rack_ = rack->GetComponent<GunManager>();
        // Player is added last, when the body and the rack are already its children.
        player_ = player->AddComponent<Player>();
    }
    void TearDown() override { engine::Debug::SetQuiet(false); }

    static engine::TemplateRef Load(const char* path) { return {engine::Resources::Load(path)}; }

    /// The rack's gun of that type, at `level` and firing.
    template <class Gun>
    Gun* Arm(int level) {
        // The rack must hold a gun of this type, as the result is used without a check. If several
        // match, the last one visited wins.
        Gun* found = nullptr;
        rack_->ForEachGun([&](Shooter& gun) {
            if (auto* g = dynamic_cast<Gun*>(&gun)) found = g;
        });
        found->SetLevel(level);
        found->ResumeShooting();
        return found;
    }

    /// A still enemy standing at `position`; it can be hurt from the next frame on.
    Enemy* AddDummy(engine::Vector3 position) {
        // The dummy looks along -z, back towards the player.
        engine::GameObject* object =
            engine::Instantiate(Load("Templates/Dummy"), position, engine::Quaternion::LookRotation({0, 0, -1}));
        auto* enemy = object->GetComponent<Enemy>();
        // Ids count up from 1, so no two dummies of a test share one.
        enemy->SetId(nextId_++);
        return enemy;
    }
    // Works for dummies only, since it takes DUMMY_HP as the starting value: 997 points left means
    // 3 lost.
    static float Lost(const Enemy& enemy) { return DUMMY_HP - enemy.Hp(); }
    static engine::Collider& ColliderOf(const Enemy& enemy) {
        return *enemy.gameObject().GetComponentInChildren<engine::Collider>();
    }

    /// The projectiles of kind T alive now, oldest first.
    template <class T>
    static std::vector<T*> Live() {
        // Children without a T are skipped, so shots of other guns do not count. The pointers last
        // only as long as the shots do, so fetch them again after running frames.
        std::vector<T*> out;
        engine::GameObject* container = engine::GameObject::Find("Projectiles");
        for (int i = 0; i < container->transform().childCount(); ++i)
            if (auto* p = container->transform().GetChild(i)->gameObject().GetComponent<T>()) out.push_back(p);
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.RunFrame(FRAME);
    }
    // Rounds to the nearest frame: 1.05 s gives 63. Without the half, a quotient just under 63
    // would be cut to 62.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    engine::Engine engine_;
    Framework::GameEvents* events_ = nullptr;
    Player* player_ = nullptr;
    GunManager* rack_ = nullptr;

private:
    int nextId_ = 1;
};
