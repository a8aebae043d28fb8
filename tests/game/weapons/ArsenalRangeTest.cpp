#include "game/weapons/ArsenalRange.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "support/HeadlessGame.h"

namespace {

/// The gun range as the runner opens it.
class ArsenalRangeTest : public HeadlessGame {
protected:
    ArsenalRangeTest() : HeadlessGame(5, "Arsenal") {}

    static std::vector<Enemy*> Walkers() {
        std::vector<Enemy*> out;
        engine::Transform& container = engine::GameObject::Find("Enemies")->transform();
        for (int i = 0; i < container.childCount(); ++i)
            if (auto* enemy = container.GetChild(i)->gameObject().GetComponent<Enemy>()) out.push_back(enemy);
        return out;
    }
};

TEST_F(ArsenalRangeTest, ItsEnemiesWalkAtThePlayerOnTheGround) {
    // Sent within sight of the player, where an enemy in a level would long
    // have had its gravity: they must not float up over the guns' shots.
    Seconds(8);
    std::vector<Enemy*> walkers = Walkers();
    ASSERT_GE(walkers.size(), 3u);
    const float playerZ = Player::instance->transform().position().z;
    for (Enemy* enemy : walkers) {
        engine::Vector3 p = enemy->transform().position();
        EXPECT_NEAR(p.y, 0, 0.1f) << "enemy " << enemy->Id() << " at z " << p.z;
        EXPECT_LT(p.z - playerZ, 50) << "enemy " << enemy->Id();
    }
}

}  // namespace
