/*
 * Loads an enemy template from the fixtures folder, instantiates it and checks that its data
 * reached the body and the child's collider, first by reading the fields, then through overlap
 * queries and one simulated step.
 */
#include "PhysicsFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class ComponentDataTest : public PhysicsTest {
protected:
    // Component types are registered and the resource root is set before any test body runs, since
    // the test loads its template by a path relative to that root.
    void SetUp() override {
        RegisterPhysicsComponents();
        Resources::SetRoot(TEST_FIXTURES_DIR "/physics");
    }
};

TEST_F(ComponentDataTest, TemplatesSetBodiesAndCollidersUp) {
    const Template* enemyTemplate = Resources::Load("Templates/Enemy");
    ASSERT_TRUE(enemyTemplate) << Resources::lastError();
    GameObject* enemy = enemyTemplate->Instantiate({0, 0, 10}, Quaternion::identity());
    auto* rb = enemy->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->mass, 2);
    EXPECT_EQ(rb->drag, 1);
    EXPECT_FALSE(rb->useGravity);
    auto* capsule = enemy->transform().Find("Body")->gameObject().GetComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->center, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->radius, 0.4f);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);

    // Head height is inside the capsule, 2.5 units out only the sensor reaches.
    auto head = Physics::OverlapSphere({0, 1.7f, 10}, 0.05f);
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[0], capsule);
    EXPECT_TRUE(head[1]->isTrigger);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 11.9f}, 0.05f).size(), 1u);

    rb->AddForce({0, 0, 4});
    Step();
    // Force 4 on mass 2 adds 2 x 0.02 = 0.04, then drag 1 takes off 2 percent, which leaves
    // 0.0392.
    EXPECT_NEAR(rb->velocity().z, 4 / 2.0f * 0.02f * (1 - 0.02f), 1e-6f);
}

}  // namespace
