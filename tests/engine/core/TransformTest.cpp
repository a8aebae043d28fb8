/*
 * Checks that world poses read through a three-level transform chain match values worked out by
 * hand, and stay right after an ancestor is moved, turned, scaled or given another parent. Each
 * test starts from the same fixture chain, and some read a pose first so that a later change has
 * to reach values already computed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// A grandparent moved, turned and scaled, a parent below it and a child.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &GameObject::Create("Root")->transform();
        middle = &GameObject::Create("Middle", root)->transform();
        leaf = &GameObject::Create("Leaf", middle)->transform();
        root->SetLocalPosition({10, 0, 0});
        root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        root->SetLocalScale({2, 2, 2});
        middle->SetLocalPosition({0, 0, 1});
        leaf->SetLocalPosition({0, 1, 0});
    }
    Engine engine;
    Transform *root = nullptr, *middle = nullptr, *leaf = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesTheChain) {
    // The middle's forward step, turned to +x and doubled.
    ExpectNear(middle->position(), {12, 0, 0});
    // The leaf's step up lies along the axis of the turn, so it is only doubled: 1 becomes 2.
    ExpectNear(leaf->position(), {12, 2, 0});
    ExpectNear(leaf->lossyScale(), {2, 2, 2});
    ExpectNear(leaf->forward(), {1, 0, 0});
    ExpectNear(leaf->TransformPoint({0, 0, 1}), {14, 2, 0});
    ExpectNear(leaf->InverseTransformPoint({14, 2, 0}), {0, 0, 1});
}

TEST_F(TransformTest, MovingAnAncestorMovesEveryReadBelowIt) {
    ExpectNear(leaf->position(), {12, 2, 0});  // cached now
    uint32_t seen = leaf->poseVersion();
    root->SetLocalRotation(Quaternion::identity());
    EXPECT_NE(leaf->poseVersion(), seen);
    ExpectNear(leaf->position(), {10, 2, 2});
    // The world position is stored as a local one: with the root now unturned at x = 10 and scale
    // 2, that is (0 - 10) / 2 = -5.
    middle->SetPosition({0, 0, 0});
    ExpectNear(middle->localPosition(), {-5, 0, 0});
    ExpectNear(leaf->position(), {0, 2, 0});
    // The local -5 stays as stored, so the middle lands at 10 - 5 = 5 and the leaf 1 above it.
    root->SetLocalScale({1, 1, 1});
    ExpectNear(leaf->position(), {5, 1, 0});
}

TEST_F(TransformTest, AxesReadAfterAPositionAloneFollowEveryMove) {
    // A position read refreshes the chain but leaves the leaf's axes for later.
    ExpectNear(leaf->position(), {12, 2, 0});
    root->SetLocalRotation(Quaternion::identity());
    ExpectNear(leaf->position(), {10, 2, 2});
    ExpectNear(leaf->TransformPoint({0, 0, 1}), {10, 2, 4});
    middle->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(leaf->forward(), {1, 0, 0});
    ExpectNear(leaf->TransformPoint({0, 0, 1}), {12, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    uint32_t reparented = leaf->parentVersion();
    middle->SetParent(nullptr);
    // The leaf's own parent is still the middle, yet a change one level up must show in its
    // version too.
    EXPECT_NE(leaf->parentVersion(), reparented);
    ExpectNear(middle->position(), {12, 0, 0});
    ExpectNear(leaf->position(), {12, 2, 0});
    // Passing false keeps the local (0, 1, 0) instead, which under the root means x = 10 and 1 * 2
    // up.
    leaf->SetParent(root, false);
    ExpectNear(leaf->position(), {10, 2, 0});
    uint32_t seen = middle->poseVersion();
    leaf->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(middle->poseVersion(), seen);  // a child's move leaves its old parent alone
}

}  // namespace
