/*
 * Checks a component that keeps its object at a measured offset from the object tagged as the
 * player. It first finds its target, then measures the offset, then follows, so the tests play
 * frames for these steps before they move the target. Loading and disabling suspend it, and
 * afterwards it measures again from where it stands. The expected positions are exact, as they
 * come from adding whole numbers.
 */
#include "game/player/Child.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "game/player/PlayerWorld.h"

namespace {

using engine::Vector3;

/// A follower created in code, with a few of its designer settings.
class ChildTest : public PlayerWorld {
protected:
    // The tag is what the follower searches for; the object's name plays no part.
    engine::GameObject* MakeTarget(Vector3 at) {
        auto* target = engine::GameObject::Create("Target");
        target->SetTag("Player");
        target->transform().SetPosition(at);
        return target;
    }
    /// A follower with the named designer switches on, set as a data file would set them.
    engine::GameObject* MakeFollower(Vector3 at, std::initializer_list<const char*> switches = {}) {
        auto* object = engine::GameObject::Create("Follower");
        object->transform().SetPosition(at);
        auto* child = object->AddComponent<Child>();
        const engine::ComponentType* type = engine::ComponentRegistry::Find("Child");
        // Reading a field requires a context for templates and object references. Switches are
        // plain booleans, so these stubs can refuse everything.
        struct NoContext final : engine::FieldContext {
            const engine::Template* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
            bool HasObject(const std::string&) const override { return false; }
            void Defer(const std::string&, std::function<void(engine::GameObject*)>) override {}
        } context;
        // Sets each switch to true through the registered field. An empty string means it was read
        // without an error.
        for (const char* name : switches) EXPECT_EQ(type->FindField(name)->read(*child, true, context), "") << name;
        return object;
    }
};

TEST_F(ChildTest, KeepsItsOffsetAsTheTargetMovesAndAFrozenAxisStaysItsOwn) {
    auto* target = MakeTarget({0, 0, 0});
    auto* follower = MakeFollower({0, 3, -5});
    auto* frozen = MakeFollower({7, 3, -5}, {"freezeXPosition"});
    Frame(2);  // finds the target, then measures
    // The offset is (0, 3, -5), so a target at (4, 0, 30) puts the follower at (4, 3, 25). The
    // frozen one takes y and z alike but keeps its own x of 7.
    target->transform().SetPosition({4, 0, 30});
    Frame();
    EXPECT_EQ(follower->transform().position(), Vector3(4, 3, 25));
    EXPECT_EQ(frozen->transform().position(), Vector3(7, 3, 25));
}

TEST_F(ChildTest, FindsTheNextPlayerAfterTheLevelIsReplacedButMeasuresNothingWhileLoading) {
    auto* oldTarget = MakeTarget({0, 0, 0});
    auto* follower = MakeFollower({0, 3, -5});
    Frame(2);
    oldTarget->transform().SetPosition({0, 0, 100});
    Frame();
    ASSERT_EQ(follower->transform().position(), Vector3(0, 3, 95));

    events->LoadingStart();  // the transition swaps the level
    engine::Destroy(oldTarget);
    auto* newTarget = MakeTarget({2, 0, 0});
    Frame(5);
    EXPECT_EQ(follower->transform().position(), Vector3(0, 3, 95)) << "nothing measured or followed while loading";

    events->LoadingEnd();
    // The new offset is (0, 3, 95) minus (2, 0, 0), which is (-2, 3, 95). With the target at z =
    // 10 the follower comes to (0, 3, 105).
    Frame();  // measures against the new player: 2 to the left, 95 ahead
    newTarget->transform().SetPosition({2, 0, 10});
    Frame();
    EXPECT_EQ(follower->transform().position(), Vector3(0, 3, 105));
}

// With this switch the follower does not measure its starting place. No offset was stored before,
// so it is zero and (9, 9, 9) is given up for the target's own position.
TEST_F(ChildTest, KeepingTheInitialDistanceWithoutAnEarlierMeasurementSitsOnTheTarget) {
    MakeTarget({1, 2, 3});
    auto* follower = MakeFollower({9, 9, 9}, {"keepInitialDistance"});
    Frame(3);
    EXPECT_EQ(follower->transform().position(), Vector3(1, 2, 3));
}

TEST_F(ChildTest, DisablingPausesFollowingAndEnablingMeasuresAfresh) {
    auto* target = MakeTarget({0, 0, 0});
    auto* follower = MakeFollower({0, 0, -5});
    Frame(2);
    follower->GetComponent<Child>()->Disable();
    target->transform().SetPosition({0, 0, 20});
    Frame();
    EXPECT_EQ(follower->transform().position(), Vector3(0, 0, -5));
    follower->GetComponent<Child>()->Enable();
    // Enabling takes -5 - 20 = -25 as the new offset, not the old -5, so a target at 30 brings the
    // follower to 5 and not to 25.
    Frame();  // measured: 25 behind now
    target->transform().SetPosition({0, 0, 30});
    Frame();
    EXPECT_EQ(follower->transform().position(), Vector3(0, 0, 5));
}

}  // namespace
