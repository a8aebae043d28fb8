/*
 * Checks a row of ground tiles that stays ahead of the player by moving its rearmost tile to the
 * front. SetUp builds the row with one trigger per tile, and the tests shift tiles either directly
 * or by carrying a tagged body through the triggers. The row's state is read back through the
 * tiles' z and the index of the tile next to move.
 */
#include "game/player/EndlessGround.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/EndlessGroundTrigger.h"
#include "game/player/PlayerWorld.h"

namespace {

class EndlessGroundTest : public PlayerWorld {
protected:
    /// Three tiles 10 apart at z = 0, 10, 20, each with a trigger at its centre.
    void SetUp() override {
        PlayerWorld::SetUp();
        auto* row = engine::GameObject::Create("Ground");
        for (int i = 0; i < 3; ++i) {
            auto* tile = engine::GameObject::Create("Tile" + std::to_string(i), &row->transform());
            tile->transform().SetPosition({0, 0, 10.0f * i});
            tiles.push_back(tile);
            auto* trigger = engine::GameObject::Create("Trigger", &tile->transform());
            // The trigger is a child of its tile, so it travels along when the tile is shifted. It
            // reaches from y = -1 to 3, which covers a walker at height 1.
            trigger->transform().SetLocalPosition({0, 1, 0});
            auto* box = trigger->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {20, 4, 0.5f};
            trigger->AddComponent<EndlessGroundTrigger>();
        }
        // Added last, when the tiles are already children of the row.
        ground = row->AddComponent<EndlessGround>();
    }

    float TileZ(int i) const { return tiles[i]->transform().position().z; }

    /// A body with this tag carried from z = -3 to `toZ`, a little every step.
    void Walk(const char* tag, float toZ) {
        auto* walker = engine::GameObject::Create("Walker");
        walker->SetTag(tag);
        walker->transform().SetPosition({0, 1, -3});
        auto* body = walker->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        walker->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        // A step of 0.1 is smaller than the trigger's depth of 0.5, so the walker cannot jump over
        // one between two frames.
        for (float z = -3; z <= toZ; z += 0.1f) {
            walker->transform().SetPosition({0, 1, z});
            Frame(1, 0.02f);
        }
        engine::Destroy(walker);
        Frame();
    }

    std::vector<engine::GameObject*> tiles;
    EndlessGround* ground = nullptr;
};

// A tile lands one spacing beyond the front one: with tiles at 0, 10 and 20 the first goes to 20 +
// 10 = 30, and a full round moves it another 30, to 60. The index wraps from 2 to 0. No frame runs
// here, so the spacing must be known without one.
TEST_F(EndlessGroundTest, EachShiftMovesTheRearmostTileJustAheadOfTheRow) {
    EXPECT_EQ(ground->GroundDistance(), 10);
    ground->ShiftLastGround();
    EXPECT_EQ(TileZ(0), 30);
    EXPECT_EQ(ground->LastGroundIndex(), 1);
    ground->ShiftLastGround();
    ground->ShiftLastGround();
    EXPECT_EQ(TileZ(1), 40);
    EXPECT_EQ(TileZ(2), 50);
    EXPECT_EQ(ground->LastGroundIndex(), 0);
    ground->ShiftLastGround();
    EXPECT_EQ(TileZ(0), 60);
}

TEST_F(EndlessGroundTest, OnlyThePlayerWalkingIntoATriggerShiftsATile) {
    Walk("Enemy", 25);
    EXPECT_EQ(ground->LastGroundIndex(), 0);
    EXPECT_EQ(TileZ(0), 0);

    // Stopping at 15 leaves the walker's sphere, radius 0.5, well short of the third trigger at z
    // = 20.
    Walk("Player", 15);  // through the triggers at z = 0 and z = 10
    EXPECT_EQ(TileZ(0), 30);
    EXPECT_EQ(TileZ(1), 40);
    EXPECT_EQ(ground->LastGroundIndex(), 2);
}

TEST_F(EndlessGroundTest, ANewGroundTakesOverTheInstance) {
    auto* row = engine::GameObject::Create("NextGround");
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("Tile", &row->transform())->transform().SetPosition({0, 0, 30.0f * i});
    auto* next = row->AddComponent<EndlessGround>();
    EXPECT_EQ(EndlessGround::instance, next);
    EXPECT_EQ(next->GroundDistance(), 30);
}

}  // namespace
