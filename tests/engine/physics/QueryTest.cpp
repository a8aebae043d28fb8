/*
 * Checks which colliders the overlap and ray queries return, what each hit reports and in which
 * order. Each test builds a small scene with the fixture's helpers, in some cases steps it, then
 * queries and compares the hits by name or pointer. Expected lists are ordered, so a query that
 * finds the right colliders in another order fails as well.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class QueryTest : public PhysicsTest {};

// Takes the collider's own object, not the one holding its body, so a collider on a child shows
// under the child's name.
std::vector<std::string> Names(const std::vector<Collider*>& hits) {
    std::vector<std::string> out;
    for (auto* c : hits) out.push_back(c->gameObject().name());
    return out;
}

TEST_F(QueryTest, OverlapBoxKeepsEachHalfExtentOnItsOwnAxis) {
    // A lightning gun's box: 25 to each side, 2 up and down, 20 ahead and behind.
    struct Probe {
        const char* name;
        Vector3 at;
        bool inside;
    };
    // Each sphere has radius 0.1 and its centre lies 0.2 inside or outside a face, so it stays 0.1
    // clear of that face: at x = 24.8 it ends at 24.9, at 25.2 it begins at 25.1. With the x and z
    // extents swapped, "right in" would be lost and "ahead out" found.
    const Probe probes[] = {
        {"right in", {24.8f, 0, 0}, true},  {"right out", {25.2f, 0, 0}, false},
        {"up in", {0, 1.8f, 0}, true},      {"up out", {0, 2.2f, 0}, false},
        {"ahead in", {0, 0, 19.8f}, true},  {"ahead out", {0, 0, 20.2f}, false},
        {"behind in", {0, 0, -19.8f}, true}, {"below out", {0, -2.2f, 0}, false},
    };
    for (const auto& p : probes) Sphere(Object(p.name, p.at), 0.1f);
    Step();
    auto hits = Names(Physics::OverlapBox({0, 0, 0}, {25, 2, 20}));
    std::vector<std::string> expected;
    for (const auto& p : probes)
        if (p.inside) expected.push_back(p.name);
    EXPECT_EQ(hits, expected);
}

TEST_F(QueryTest, RaysListGroundInTheEnginesOrderNotByDistance) {
    auto* lower = Object("LowerGround", {0, -3, 0});
    lower->SetTag("Ground");
    Box(lower, {10, 1, 10});
    auto* crate = Object("Crate", {0, -1, 0});
    Box(crate, {1, 1, 1});
    auto* upper = Object("UpperGround", {0, -2, 0});
    upper->SetTag("Ground");
    Box(upper, {10, 1, 10});
    auto* zone = Object("Zone", {0, 0.5f, 0});
    Box(zone, {1, 3, 1}, true);  // holds the origin: not hit

    // From y = 0.2 the tops at -2.5, -0.5 and -1.5 are 2.7, 0.7 and 1.7 away, so sorting by
    // distance would give crate, upper, lower.
    auto hits = Physics::RaycastAll({0, 0.2f, 0}, {0, -1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, lower) << "created first, listed first, though farther";
    EXPECT_FLOAT_EQ(hits[0].distance, 2.7f);
    EXPECT_FLOAT_EQ(hits[0].point.y, -2.5f);
    EXPECT_FLOAT_EQ(hits[0].normal.y, 1);
    EXPECT_EQ(hits[1].gameObject, crate);
    EXPECT_EQ(hits[2].gameObject, upper);
    // This ray ends at y = -0.3, above the crate's top at -0.5.
    EXPECT_TRUE(Physics::RaycastAll({0, 0.2f, 0}, {0, -1, 0}, 0.5f).empty()) << "too short";
}

TEST_F(QueryTest, HitsReportTheBodysObjectAndSkipWhatIsOff) {
    auto* enemy = Object("Enemy", {0, 0, 5});
    Body(enemy);
    // The empty position is relative to the enemy, so the model's sphere sits at z = 5 as well. It
    // has no body of its own and belongs to the enemy's.
    auto* model = Object("Model", {}, &enemy->transform());
    auto* collider = Sphere(model, 0.5f);
    auto* sensor = Sphere(Object("Sensor", {0, 0, 5}), 0.5f, true);
    auto* hidden = Object("Hidden", {0, 0, 5});
    Sphere(hidden, 0.5f);
    hidden->SetActive(false);
    auto* off = Sphere(Object("Off", {0, 0, 5}), 0.5f);
    off->SetEnabled(false);

    auto hits = Physics::OverlapSphere({0, 0, 5}, 1);  // before any step
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], collider);
    EXPECT_EQ(&hits[0]->bodyObject(), enemy);
    EXPECT_EQ(hits[1], sensor) << "triggers are included";

    auto rays = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(rays.size(), 2u);
    // A ray hit names the object that holds the body, while its collider is still the model's. The
    // sensor has no body, so its hit names its own object and a null rigidbody.
    EXPECT_EQ(rays[0].gameObject, enemy);
    EXPECT_EQ(rays[0].collider, collider);
    EXPECT_EQ(rays[0].rigidbody, enemy->GetComponent<Rigidbody>());
    EXPECT_EQ(rays[1].gameObject, &sensor->gameObject());
    EXPECT_EQ(rays[1].rigidbody, nullptr);
}

TEST_F(QueryTest, ABodiesScopedOverlapKeepsOnlyBodiesSolidsInTheEnginesOrder) {
    // What a gun's search meets around it: the ground, a tile's trigger, a
    // walker, a shot (a trigger on a body), a pushed-back target held by
    // code, an orb lying about and one being collected.
    Box(Object("Ground", {0, -0.5f, 0}), {40, 1, 40});
    Box(Object("TileTrigger", {0, 1, 0}), {40, 2, 1}, true);
    auto* walker = Object("Walker", {0, 0, 5});
    Body(walker);
    walker->AddComponent<CapsuleCollider>();
    auto* shot = Object("Shot", {1, 1, 1});
    Body(shot)->isKinematic = true;
    Sphere(shot, 0.2f, true);
    auto* target = Object("Target", {-3, 1, 2});
    Body(target)->isKinematic = true;
    Box(target, {1, 2, 1});
    auto* orb = Object("Orb", {2, 0.3f, 2});
    Body(orb);
    Sphere(orb, 0.25f);
    auto* collected = Object("Collected", {-2, 0.3f, 2});
    Body(collected);
    Sphere(collected, 0.25f, true);

    Step();  // the step takes up the colliders turned into triggers
    // One vector serves every query, so each call must replace what it holds: if the three solids
    // stayed in it, the second count would be 10, not 7.
    std::vector<Collider*> hits;
    for (bool box : {false, true}) {
        SCOPED_TRACE(box ? "box" : "sphere");
        auto query = [&](QueryScope scope) {
            if (box)
                Physics::OverlapBox({0, 0, 0}, {10, 10, 10}, hits, scope);
            else
                Physics::OverlapSphere({0, 0, 0}, 10, hits, scope);
            return Names(hits);
        };
        // Ground and TileTrigger have no body, and Shot and Collected are triggers. Target is
        // kinematic but still counts as a solid on a body.
        EXPECT_EQ(query(QueryScope::SolidBodies), (std::vector<std::string>{"Walker", "Target", "Orb"}));
        EXPECT_EQ(query(QueryScope::All).size(), 7u);
    }
}

TEST_F(QueryTest, ABodiesScopedOverlapListsCollidersInTheirOrderWhateverTheirBodies) {
    // Colliders added before their bodies, the later one's body first, and a
    // body of two solids whose second came last of all.
    auto* early = Object("Early", {0, 0, -2});
    auto* late = Object("Late", {0, 0, 2});
    Sphere(early, 0.5f);
    Sphere(late, 0.5f);
    Body(late);
    Body(early);
    // Part adds a second solid to Early's body. Listing by the order of the bodies would put Late
    // first, and grouping by body would put Part before Late.
    Sphere(Object("Part", {1, 0, 0}, &early->transform()), 0.5f);
    auto* far = Object("Far", {0, 0, 30});
    Body(far);
    Sphere(far, 0.5f);
    Step();
    std::vector<Collider*> hits;
    Physics::OverlapSphere({0, 0, 0}, 5, hits, QueryScope::SolidBodies);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Early", "Late", "Part"}));
}

TEST_F(QueryTest, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    auto* ball = Object("Ball");
    Sphere(ball, 0.5f);
    Body(ball)->SetVelocity({0, 0, 50});
    // At speed 50, five steps cover 5 units, so each step lasts 0.02 seconds.
    Step(5);  // 5 units ahead
    std::vector<Collider*> hits;
    for (QueryScope scope : {QueryScope::All, QueryScope::SolidBodies}) {
        Physics::OverlapSphere({0, 0, 5}, 0.1f, hits, scope);
        EXPECT_EQ(Names(hits), std::vector<std::string>{"Ball"});
        // The two radii reach only 0.1 + 0.5 = 0.6 while the ball is 5 away, so a hit here would
        // mean the query still used its starting place.
        Physics::OverlapSphere({0, 0, 0}, 0.1f, hits, scope);
        EXPECT_TRUE(hits.empty());
    }
}

}  // namespace
