/*
 * Tests the boomerang's flight, its values by level, its throwing interval and its damage by
 * contact. A test arms the gun at a level, steps frames until a new boomerang appears, and then
 * either lets time pass or calls the physics handlers directly for an exact number of steps. The
 * last throw is remembered between calls, so asking again waits for the next one even while an
 * older boomerang is still in the air.
 */
#include "game/weapons/BoomerangGun.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/weapons/BoomerangProjectile.h"
#include "game/weapons/GunWorld.h"

namespace {

using engine::Vector3;

class BoomerangTest : public GunWorld {
protected:
    /// Runs until the gun throws (within 4 s) and returns the new boomerang.
    BoomerangProjectile* NextThrow() {
        auto thrown = [this] {
            auto live = Live<BoomerangProjectile>();
            return !live.empty() && engine::Ref<BoomerangProjectile>(live.back()) != lastThrow;
        };
        // Four seconds are enough for the slowest interval in the level table, 3.25 seconds. The
        // condition is tested before each step, so the loop ends in the frame of the throw and the
        // boomerang is seen nearly at its start speed.
        for (int i = 0; i < 4 / FRAME && !thrown(); ++i) Frames(1);
        if (!thrown()) return nullptr;
        lastThrow = Live<BoomerangProjectile>().back();
        return lastThrow.get();
    }

    // A Ref and not a plain pointer, because the boomerang may be destroyed before the next throw
    // is awaited.
    engine::Ref<BoomerangProjectile> lastThrow;
};

TEST_F(BoomerangTest, FliesOutAtTheWalkPlusItsStartSpeedAndComesBackAsFast) {
    Arm<BoomerangGun>(1);
    BoomerangProjectile* boomerang = NextThrow();
    ASSERT_NE(boomerang, nullptr);
    EXPECT_NEAR(boomerang->ForwardSpeed(), 23.5f, 0.01f);  // its first frame of slowing down is over
    Seconds(1.5f);
    EXPECT_NEAR(boomerang->ForwardSpeed(), 3.5f, 0.01f);
    Seconds(1.5f);
    // The walk's 3.5 is part of each value. Relative to it the speed goes from 20 to 0 to -20,
    // losing 20 in each 1.5 seconds.
    EXPECT_NEAR(boomerang->ForwardSpeed(), -16.5f, 0.01f);
}

TEST_F(BoomerangTest, ThrowsFollowTheLevelTable) {
    struct Case {
        int level;
        float damage, startSpeed, scale, knockback, spin, fireRate;
    };
    // Fire rates are shots a second, written as one over the interval: 3.25 seconds up to level 3
    // and 2.25 from level 4.
    for (Case c : {Case{1, 0.15f, 20, 3, 200, 1100, 1 / 3.25f}, Case{2, 0.15f, 20, 3.9f, 200, 1100, 1 / 3.25f},
                   Case{3, 0.15f, 20, 3.9f, 300, 1100, 1 / 3.25f}, Case{4, 0.3f, 20, 3.9f, 300, 1600, 1 / 2.25f},
                   Case{5, 0.45f, 30, 5, 400, 1600, 1 / 2.25f}}) {
        SCOPED_TRACE(c.level);
        auto* gun = Arm<BoomerangGun>(c.level);
        BoomerangProjectile* boomerang = NextThrow();
        ASSERT_NE(boomerang, nullptr);
        EXPECT_NEAR(boomerang->Damage(), c.damage, 1e-6f);
        EXPECT_NEAR(boomerang->ForwardSpeed(), 3.5f + c.startSpeed, 0.05f);
        EXPECT_FLOAT_EQ(boomerang->knockback, c.knockback);
        EXPECT_FLOAT_EQ(boomerang->rotationSpeed, c.spin);
        EXPECT_FLOAT_EQ(gun->FireRate(), c.fireRate);
        Seconds(0.12f);
        EXPECT_FLOAT_EQ(boomerang->transform().localScale().x, c.scale) << "grown in 0.1 s";
    }
}

TEST_F(BoomerangTest, FromLevelFourItThrowsEveryTwoAndAQuarterSeconds) {
    Arm<BoomerangGun>(4);
    ASSERT_NE(NextThrow(), nullptr);
    uint64_t first = engine::Time::frameCount();
    ASSERT_NE(NextThrow(), nullptr);
    // 2.25 seconds * 60 frames = 135, give or take one frame.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - first), 135, 1);  // 2.25 s
}

TEST_F(BoomerangTest, HurtsAndPushesAnEnemyInEveryStepOfOverlap) {
    auto* gun = Arm<BoomerangGun>(1);
    Enemy* enemy = AddDummy({0, 0, 30});
    BoomerangProjectile* boomerang = NextThrow();
    ASSERT_NE(boomerang, nullptr);
    // Keeps a second boomerang from adding to the damage counted below.
    gun->PauseShooting();
    // Fifty direct calls at level 1's damage of 0.15 make 7.5. The push is set anew by each call
    // and does not add up, so it is still 200 afterwards.
    for (int step = 0; step < 50; ++step) boomerang->OnTriggerStay(ColliderOf(*enemy));
    EXPECT_NEAR(Lost(*enemy), 7.5f, 0.01f);
    EXPECT_NEAR(gun->DamageDealt(), 7.5f, 0.01f);
    EXPECT_EQ(enemy->Push(), engine::Vector2(0, 200));
}

TEST_F(BoomerangTest, ItsSidewaysDriftStaysBoundedHalfAUnitBehindThePlayer) {
    Arm<BoomerangGun>(1);
    BoomerangProjectile* boomerang = NextThrow();
    ASSERT_NE(boomerang, nullptr);
    // Where the pull's divisor is zero, and just beside it.
    for (float behind : {0.5f, 0.5001f, 0.4999f}) {
        SCOPED_TRACE(behind);
        boomerang->transform().SetPosition({3, GUN_HEIGHT, -behind});
        boomerang->OnPhysicsStep();
        Vector3 p = boomerang->transform().position();
        EXPECT_TRUE(std::isfinite(p.x));
        EXPECT_LE(std::fabs(boomerang->XSpeed()), BoomerangProjectile::MAX_X_SPEED);
    }
    // Ten units ahead it drifts towards the player's lane at 1.5 / 1.05 per unit off it.
    boomerang->transform().SetPosition({2, GUN_HEIGHT, 10});
    boomerang->OnPhysicsStep();
    // The 1.05 fits (10 + 0.5) / 10, a divisor that reaches zero half a unit behind the player.
    // Two units off the lane give -2 * 1.5 / 1.05 = -2.857, negative because the boomerang has to
    // move back towards x = 0.
    EXPECT_NEAR(boomerang->XSpeed(), -2 * 1.5f / 1.05f, 1e-4f);
}

}  // namespace
