/*
 * Checks the geometry of world shapes (sphere, capsule and turned box) against distances that can
 * be worked out by hand. One table drives the overlap test for pairs of kinds, and separate tests
 * cover rays, closest points and sweeps. The small builders at the top keep the cases short, and
 * the shapes are plain values with no engine or scene behind them.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

WorldShape Ball(Vector3 c, float r) { return WorldShape::Sphere(c, r); }
WorldShape Pill(Vector3 a, Vector3 b, float r) { return WorldShape::Capsule(a, b, r); }
// The yaw is in degrees about y. At 45 a cube of half size 1 reaches sqrt(2), about 1.414, along x
// and z.
WorldShape Cube(Vector3 c, Vector3 half, float yaw = 0) {
    return WorldShape::Box(c, Quaternion::Euler(0, yaw, 0), half);
}

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlaps;
};

TEST(WorldShapeTest, OverlapsEveryPairOfKinds) {
    // Most cases sit just to one side of the limit. Balls of radius 1 at distance 2 touch, and
    // touching counts as overlap. The turned box's corner is at x = 1.414, so a ball at 1.6 is
    // 0.186 away and its radius of 0.3 reaches it. The upright capsule at (1.3, 1.3) is 0.424 from
    // the corner line at (1, 1), just over its radius of 0.4, though it is only 0.3 away along
    // each axis.
    const OverlapCase cases[] = {
        {"balls touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
        {"balls apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        {"ball beside a capsule's middle", Ball({0.9f, 0, 0}, 0.5f), Pill({0, -2, 0}, {0, 2, 0}, 0.5f), true},
        {"ball beyond a capsule's cap", Ball({0, 3.1f, 0}, 0.5f), Pill({0, -2, 0}, {0, 2, 0}, 0.5f), false},
        {"crossed capsules", Pill({-2, 0, 0}, {2, 0, 0}, 0.2f), Pill({0, 0.3f, -2}, {0, 0.3f, 2}, 0.2f), true},
        {"crossed capsules apart", Pill({-2, 0, 0}, {2, 0, 0}, 0.2f), Pill({0, 0.5f, -2}, {0, 0.5f, 2}, 0.2f), false},
        // Inside a turned box's bounds, yet off its face.
        {"ball off a turned box's face", Ball({1.3f, 0, 1.3f}, 0.3f), Cube({0, 0, 0}, {1, 1, 1}, 45), false},
        {"ball at a turned box's corner", Ball({1.6f, 0, 0}, 0.3f), Cube({0, 0, 0}, {1, 1, 1}, 45), true},
        // A diagonal segment whose ends are far from the box but whose middle grazes its edge.
        {"capsule grazing a box edge", Pill({-3, 1.1f, -3}, {3, 1.1f, 3}, 0.15f), Cube({0, 0, 0}, {1, 1, 1}), true},
        {"capsule passing a box edge", Pill({-3, 1.2f, -3}, {3, 1.2f, 3}, 0.15f), Cube({0, 0, 0}, {1, 1, 1}), false},
        {"capsule along a box's corner line",
         Pill({1.3f, -3, 1.3f}, {1.3f, 3, 1.3f}, 0.4f), Cube({0, 0, 0}, {1, 1, 1}), false},
        {"boxes turned against each other", Cube({0, 0, 0}, {1, 1, 1}), Cube({2.3f, 0, 0}, {1, 1, 1}, 45), true},
        {"boxes edge to edge apart", Cube({0, 0, 0}, {1, 1, 1}, 45), Cube({2.9f, 0, 0}, {1, 1, 1}, 45), false},
    };
    // Overlap must not depend on which shape is asked, so each pair is tried both ways round.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(WorldShapeTest, RaysEnterFromOutsideOnly) {
    // Both are outputs of Raycast and are reused from call to call, so they are read only after a
    // hit.
    float d;
    Vector3 n;
    EXPECT_TRUE(Ball({0, 0, 5}, 1).Raycast({0, 0, 0}, {0, 0, 1}, 100, d, n));
    EXPECT_FLOAT_EQ(d, 4);
    EXPECT_FLOAT_EQ(n.z, -1);
    EXPECT_FALSE(Ball({0, 0, 5}, 1).Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, d, n)) << "beyond the length";
    EXPECT_FALSE(Ball({0, 0, 0}, 1).Raycast({0, 0, 0}, {0, 0, 1}, 100, d, n)) << "starting inside";

    // The box's top is at -1 + 0.5 = -0.5, which is 3.5 below the start at y = 3.
    EXPECT_TRUE(Cube({0, -1, 0}, {5, 0.5f, 5}).Raycast({1, 3, 1}, {0, -1, 0}, 10, d, n));
    EXPECT_FLOAT_EQ(d, 3.5f);
    EXPECT_FLOAT_EQ(n.y, 1);

    // Into a lying capsule's side, and into its end cap.
    WorldShape pill = Pill({-2, 0, 0}, {2, 0, 0}, 0.5f);
    EXPECT_TRUE(pill.Raycast({1, 5, 0}, {0, -1, 0}, 10, d, n));
    EXPECT_NEAR(d, 4.5f, 1e-5f);
    EXPECT_NEAR(n.y, 1, 1e-5f);
    // The cap reaches x = 2 + 0.5 = 2.5, so the ray from x = 6 travels 3.5.
    EXPECT_TRUE(pill.Raycast({6, 0, 0}, {-1, 0, 0}, 10, d, n));
    EXPECT_NEAR(d, 3.5f, 1e-5f);
    EXPECT_NEAR(n.x, 1, 1e-5f);
}

TEST(WorldShapeTest, ClosestPointsLieOnTheSurfaceOrAreThePointItself) {
    Vector3 p = Ball({0, 0, 0}, 2).ClosestPoint({0, 10, 0});
    EXPECT_FLOAT_EQ(p.y, 2);
    Vector3 inside{0.5f, 0.2f, 0};
    EXPECT_EQ(Ball({0, 0, 0}, 2).ClosestPoint(inside), inside);
    // The nearest point is the turned corner on the x axis, not a point on a face.
    p = Cube({0, 0, 0}, {1, 1, 1}, 45).ClosestPoint({5, 0, 0});
    EXPECT_NEAR(p.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
    // The nearest point of the axis is (0, 1, 0), and the radius then leads 0.5 towards the query
    // point.
    p = Pill({0, -2, 0}, {0, 2, 0}, 0.5f).ClosestPoint({3, 1, 0});
    EXPECT_NEAR(p.x, 0.5f, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
}

TEST(WorldShapeTest, SweptShapeCoversThePath) {
    // The radii add up to 0.4. The ball is 0.5 from the capsule's axis at the start (z = -0.5) and
    // again at the end (z = 0.5), so both end positions miss and only the path between them,
    // through z = 0, hits.
    WorldShape start = Ball({0, 0, -0.5f}, 0.1f);
    WorldShape target = Pill({0, 0, 0}, {0, 2, 0}, 0.3f);
    EXPECT_FALSE(start.Overlaps(target));
    EXPECT_FALSE(start.Transformed({0, 0, 1}, Quaternion::identity()).Overlaps(target));
    EXPECT_TRUE(start.Swept({0, 0, 1}).Overlaps(target));
}

}  // namespace
