#pragma once

#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Collider;
}

/// The enemies that the guns' overlap queries touch: enemies are bodies, so
/// the queries ask for bodies' solid colliders only. Each list holds the
/// enemy of every collider hit, in the order the physics engine reports them,
/// so an enemy with several colliders appears several times. A search keeps
/// its buffers, so a gun that searches every frame does not touch the heap
/// once warm; a list stays valid until the same search runs again.
class EnemySearch {
public:
    const std::vector<Enemy*>& InSphere(engine::Vector3 center, float radius);
    /// Within the axis-aligned box.
    const std::vector<Enemy*>& InBox(engine::Vector3 center, engine::Vector3 halfExtents);

    /// The enemy of `enemies` nearest to `from` among those `accept` keeps;
    /// of equally near ones the first wins. Null when none is kept.
    template <class Accept>
    static Enemy* Nearest(const std::vector<Enemy*>& enemies, engine::Vector3 from, Accept&& accept);
    static Enemy* Nearest(const std::vector<Enemy*>& enemies, engine::Vector3 from) {
        return Nearest(enemies, from, [](const Enemy&) { return true; });
    }

private:
    const std::vector<Enemy*>& EnemiesOfHits();

    std::vector<engine::Collider*> hits;
    std::vector<Enemy*> enemies;
};

template <class Accept>
Enemy* EnemySearch::Nearest(const std::vector<Enemy*>& enemies, engine::Vector3 from, Accept&& accept) {
    Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Enemy* enemy : enemies) {
        if (!accept(*enemy)) continue;
        float d = engine::Vector3::Distance(from, enemy->transform().position());
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}
