#include "game/weapons/EnemySearch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

std::vector<Enemy*> EnemiesOf(const std::vector<engine::Collider*>& hits) {
    std::vector<Enemy*> enemies;
    for (engine::Collider* hit : hits)
        if (auto* enemy = hit->bodyObject().GetComponent<Enemy>()) enemies.push_back(enemy);
    return enemies;
}

}  // namespace

std::vector<Enemy*> EnemySearch::InSphere(engine::Vector3 center, float radius) {
    return EnemiesOf(engine::Physics::OverlapSphere(center, radius));
}

std::vector<Enemy*> EnemySearch::InBox(engine::Vector3 center, engine::Vector3 halfExtents) {
    return EnemiesOf(engine::Physics::OverlapBox(center, halfExtents));
}
