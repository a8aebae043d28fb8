/*
 * Sets up a standing gun test and feeds it enemies. OnStart matches the configured names against
 * the guns of the rack, sets their levels and then lets the rack shoot. From then on OnFrame
 * counts game time and calls SpawnEnemy once per interval, which places an enemy ahead of the
 * player and prepares it. Both the rack and the player are reached through their static instances,
 * and each is checked for null before use.
 */
#include "game/weapons/ArsenalRange.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/weapons/GunManager.h"

void ArsenalRange::Describe(engine::Fields<ArsenalRange>& f) {
    f.Field("gunLevels", &ArsenalRange::gunLevels)
        .Field("enemyTemplates", &ArsenalRange::enemyTemplates)
        .Field("enemyHp", &ArsenalRange::enemyHp)
        .Field("spawnInterval", &ArsenalRange::spawnInterval)
        .Field("spawnDistance", &ArsenalRange::spawnDistance)
        .Field("laneHalfWidth", &ArsenalRange::laneHalfWidth);
}

using engine::Vector3;

namespace {

constexpr const char* ENEMIES_CONTAINER = "Enemies";

}  // namespace

void ArsenalRange::OnStart() {
    GunManager* rack = GunManager::instance;
    if (!rack) {
        engine::Debug::LogError("ArsenalRange: the scene has no gun rack");
        return;
    }
    for (const auto& entry : gunLevels) {
        // Named, not structured bindings: the browser build's compiler lets no lambda capture those.
        const auto& name = entry.first;
        const auto level = entry.second;
        bool found = false;
        // The whole rack is walked for each entry, so guns that share a name all get the level,
        // and a gun without an entry keeps the one it has.
        rack->ForEachGun([&](Shooter& gun) {
            if (gun.gameObject().name() != name) return;
            gun.SetLevel(level);
            found = true;
        });
        if (!found) engine::Debug::LogWarning("ArsenalRange: the rack has no gun named '" + name + "'");
    }
    // Shooting resumes after the loop, so the guns start firing with their configured levels.
    rack->ResumeShooting();
}

void ArsenalRange::OnFrame() {
    timer += engine::Time::deltaTime();
    if (timer < spawnInterval) return;
    // Time beyond the interval is dropped, not carried over: with an interval of 1, a frame of 2.5
    // s sends one enemy, not two. The first enemy comes one interval after the start, as the timer
    // begins at 0.
    timer = 0;
    SpawnEnemy();
}

void ArsenalRange::SpawnEnemy() {
    // The empty check also protects the modulo below from dividing by zero.
    if (enemyTemplates.empty() || !Player::instance) return;
    // The counter runs on and the modulo wraps it: three templates are taken as 0, 1, 2, 0 and so
    // on.
    const engine::TemplateRef& kind = enemyTemplates[nextTemplate++ % enemyTemplates.size()];
    Vector3 player = Player::instance->transform().position();
    Vector3 position{player.x + engine::Random::Range(-laneHalfWidth, laneHalfWidth), 0, player.z + spawnDistance};
    engine::GameObject* container = engine::GameObject::Find(ENEMIES_CONTAINER);
    // Facing back along z turns the enemy towards the player, who stands at a lower z. Without an
    // "Enemies" object in the scene it is created with no parent.
    engine::GameObject* object = engine::Instantiate(kind, position, engine::Quaternion::LookRotation(Vector3::back()),
                                                     container ? &container->transform() : nullptr);
    auto* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) return;
    // Enemies tell their tweens apart by their ids.
    enemy->SetId(nextEnemyId++);
    // An enemy switches its gravity on only while it is still out of sight
    // ahead of the player; one sent in sight would float off the ground.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) body->useGravity = true;
    if (enemyHp > 0) enemy->SetHp(enemyHp);
}
