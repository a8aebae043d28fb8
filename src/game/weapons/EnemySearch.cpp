/*
 * Both queries overwrite one hit buffer and pass it through the same filter, so a second search
 * also replaces the list an earlier one returned.
 */
#include "game/weapons/EnemySearch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

const std::vector<Enemy*>& EnemySearch::InSphere(engine::Vector3 center, float radius) {
    engine::Physics::OverlapSphere(center, radius, hits, engine::QueryScope::SolidBodies);
    return EnemiesOfHits();
}

const std::vector<Enemy*>& EnemySearch::InBox(engine::Vector3 center, engine::Vector3 halfExtents) {
    engine::Physics::OverlapBox(center, halfExtents, hits, engine::QueryScope::SolidBodies);
    return EnemiesOfHits();
}

const std::vector<Enemy*>& EnemySearch::EnemiesOfHits() {
    enemies.clear();
    // Bodies without an enemy component drop out here, so the list can be shorter than the hits.
    for (engine::Collider* hit : hits)
        if (auto* enemy = hit->bodyObject().GetComponent<Enemy>()) enemies.push_back(enemy);
    return enemies;
}
