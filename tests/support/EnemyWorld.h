#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/Enemies.h"
#include "game/enemies/Enemy.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"
#include "game/player/PlayerWorld.h"
#include "game/save/SaveSystem.h"
#include "game/weapons/GunManager.h"

/// Counts the deaths the hub delivers.
class DeathCounter final : public engine::Component {
public:
    int deaths = 0;
    int shooterDeaths = 0;
    void OnStart() override { Framework::GameEvents::instance->OnEnemyDeath.Subscribe(this, &DeathCounter::Count); }

private:
    void Count(bool isShooter) {
        ++deaths;
        shooterDeaths += isShooter ? 1 : 0;
    }
};

/// The ground of a level and what lives on it, on the player's world (the
/// hub, the state machine, physics, input and tweens): a player that stands
/// where a test puts it (with an empty gun rack), the containers
/// "Projectiles", "XPs" and the enemies' one, and the enemy templates of
/// tests/fixtures/enemies.
class EnemyWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        engine::Resources::SetRoot(TEST_FIXTURES_DIR "/enemies");
        engine::Random::InitState(3);
        SaveSystem::Reset();
        deaths = events->gameObject().AddComponent<DeathCounter>();

        auto* ground = engine::GameObject::Create("Ground");
        ground->SetTag("Ground");
        ground->transform().SetPosition({0, -0.5f, 100});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 400};

        auto* playerObject = engine::GameObject::Create("Player");
        playerObject->SetTag("Player");
        engine::GameObject::Create("Body", &playerObject->transform());
        rack = engine::GameObject::Create("Guns", &playerObject->transform());
        rack->AddComponent<GunManager>();
        player = playerObject->AddComponent<Player>();

        projectiles = engine::GameObject::Create("Projectiles");
        xps = engine::GameObject::Create("XPs");
        enemies = engine::GameObject::Create("Enemies")->AddComponent<Enemies>();
        Frame();
    }
    void TearDown() override {
        PlayerWorld::TearDown();
        SaveSystem::Reset();
    }

    /// A fresh level's start without a level: loading, ready, then playing.
    void NextLevel() {
        events->LoadingStart();
        events->LoadingEnd();
        StartPlaying();
    }
    /// Playing, without the tap that would set the player walking (and
    /// that the player's world taps).
    void StartPlaying() {
        events->Pause();
        events->Resume();
        ASSERT_EQ(manager->State(), Framework::GameManager::FrameworkState::Playing);
    }

    /// An enemy of a fixture template, spawned as the spawner does: facing -z
    /// under the container with an Id of its own, at `ahead` units in front
    /// of the player.
    Enemy* SpawnEnemy(const char* path, float ahead, float x = 0) {
        const engine::Template* t = engine::Resources::Load(path);
        EXPECT_NE(t, nullptr) << engine::Resources::lastError();
        if (!t) return nullptr;
        engine::Vector3 at{x, 0, player->transform().position().z + ahead};
        engine::GameObject* object =
            t->Instantiate(at, engine::Quaternion::LookRotation(engine::Vector3::back()), &enemies->transform());
        Enemy* enemy = object->GetComponent<Enemy>();
        enemy->SetId(nextId++);
        return enemy;
    }
    /// A walker already in sight, drawn and walking.
    Enemy* SpawnVisible(float ahead = 30, float x = 0) {
        Enemy* enemy = SpawnEnemy("Templates/Walker", ahead, x);
        Frame();
        EXPECT_TRUE(enemy->IsVisible());
        return enemy;
    }
    /// A still trigger wall across the corridor, named as the game names its walls.
    engine::GameObject* Wall(const char* name, float z) {
        auto* wall = engine::GameObject::Create(name);
        wall->transform().SetPosition({0, 5, z});
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {80, 20, 1};
        return wall;
    }

    int Orbs() const { return xps->transform().childCount(); }
    int Bullets() const { return projectiles->transform().childCount(); }

    DeathCounter* deaths = nullptr;
    Player* player = nullptr;
    engine::GameObject* rack = nullptr;
    engine::GameObject* projectiles = nullptr;
    engine::GameObject* xps = nullptr;
    Enemies* enemies = nullptr;
    int nextId = 0;
};
