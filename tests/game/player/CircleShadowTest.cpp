/*
 * Checks the disc shown under the player against slabs of ground built by hand. SetUp spawns the
 * real player into a world without ground, and the tests that need slabs add them before running
 * frames. A test then moves the player or places the slabs so that the downward ray hits or
 * misses, and reads the disc's height, size and alpha.
 */
#include "game/player/CircleShadow.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerWorld.h"

namespace {

using engine::Vector3;

class CircleShadowTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        player = SpawnPlayer();
        shadow = player->gameObject().GetComponent<CircleShadow>();
    }

    /// A flat slab of ground whose top lies at `top`, centred at z.
    static engine::GameObject* MakeGround(float z, float length, float top = 0) {
        auto* ground = engine::GameObject::Create("Slab");
        ground->SetTag("Ground");
        // The box is 1 high and centred on its position, so half a unit is taken off: a top of -3
        // puts the centre at -3.5.
        ground->transform().SetPosition({0, top - 0.5f, z});
        ground->AddComponent<engine::BoxCollider>()->size = {20, 1, length};
        return ground;
    }

    Player* player = nullptr;
    CircleShadow* shadow = nullptr;
};

TEST_F(CircleShadowTest, BeforeAnyGroundThereIsNoDiscAndItsAlphaCannotBeSet) {
    Frame(3);
    EXPECT_EQ(shadow->Shadow(), nullptr);
    shadow->SetShadowAlpha(0.8f);
    EXPECT_EQ(shadow->ShadowAlpha(), 0);
}

TEST_F(CircleShadowTest, TheDiscLiesOnTheGroundShrinksOverAGapAndComesBackFullSize) {
    MakeGround(0, 10);
    MakeGround(40, 10);
    Frame(2);
    ASSERT_NE(shadow->Shadow(), nullptr);
    engine::Transform& disc = shadow->Shadow()->transform();
    // A copy, because `disc` refers to the live transform that the gap is about to shrink.
    const Vector3 fullSize = disc.localScale();
    EXPECT_NEAR(disc.position().y, CircleShadow::SHADOW_POSITION_Y_OFFSET, 1e-4f);
    EXPECT_GT(shadow->ShadowAlpha(), 0);
    shadow->SetShadowAlpha(0.2f);
    EXPECT_FLOAT_EQ(shadow->ShadowAlpha(), 0.2f);

    // The slabs cover z = -5 to 5 and 35 to 45, so z = 20 is 15 away from either edge.
    player->transform().SetPosition({0, 0, 20});  // over the gap between the slabs
    Frame();
    EXPECT_FALSE(shadow->HasRaycastHit());
    Seconds(0.1f);
    EXPECT_EQ(disc.localScale(), Vector3::zero());

    player->transform().SetPosition({0, 0, 40});
    Frame();
    // One frame is enough: the disc returns at full size without growing back.
    EXPECT_EQ(disc.localScale(), fullSize);
    Seconds(0.2f);
    EXPECT_EQ(disc.localScale(), fullSize) << "no shrink left running";
}

TEST_F(CircleShadowTest, GroundFartherThanTheRayIsAGapToo) {
    // The ray therefore ends at y = -9, three units above this slab.
    MakeGround(0, 10, -12);  // the ray starts 1 above the feet and reaches 10 down
    Frame(2);
    EXPECT_FALSE(shadow->HasRaycastHit());
    EXPECT_EQ(shadow->Shadow(), nullptr);
}

TEST_F(CircleShadowTest, OfTwoGroundsUnderneathTheFirstListedWinsNotTheNearest) {
    MakeGround(0, 10, -3);  // created first, lower
    MakeGround(0, 10, -1);
    Frame(2);
    ASSERT_NE(shadow->Shadow(), nullptr);
    EXPECT_NEAR(shadow->Shadow()->transform().position().y, -3 + CircleShadow::SHADOW_POSITION_Y_OFFSET, 1e-4f);
}

}  // namespace
