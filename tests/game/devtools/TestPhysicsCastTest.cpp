#include "game/devtools/TestPhysicsCast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/Enemy.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

/// A viewer at the origin and tiny enemies under "Enemies", shaped as the
/// game's: a body on the enemy, its collider and its model on children.
class TestPhysicsCastTest : public ::testing::Test {
protected:
    TestPhysicsCastTest() {
        engine.AddSystem<engine::PhysicsWorld>();
        engine::Debug::SetQuiet(true);
        enemies = GameObject::Create("Enemies");
        viewer = GameObject::Create("Viewer")->AddComponent<TestPhysicsCast>();
    }
    ~TestPhysicsCastTest() override { engine::Debug::SetQuiet(false); }

    engine::MeshRenderer* EnemyAt(Vector3 position) {
        auto* enemy = GameObject::Create("Enemy", &enemies->transform());
        enemy->transform().SetPosition(position);
        enemy->AddComponent<engine::Rigidbody>()->isKinematic = true;
        enemy->AddComponent<Enemy>();
        GameObject::Create("Collider", &enemy->transform())->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        return GameObject::Create("Model", &enemy->transform())->AddComponent<engine::MeshRenderer>();
    }
    /// "g" for each enemy painted green, "r" for red, in order.
    std::string Paint(const std::vector<engine::MeshRenderer*>& renderers) {
        engine.RunFrame(1.0f / 60);
        std::string out;
        for (auto* r : renderers) {
            Color c = r->material().color;
            out += c == Color(0, 1, 0, 1) ? 'g' : c == Color(1, 0, 0, 1) ? 'r' : '?';
        }
        return out;
    }

    engine::Engine engine;
    GameObject* enemies = nullptr;
    TestPhysicsCast* viewer = nullptr;
};

}  // namespace

TEST_F(TestPhysicsCastTest, TheBoxsDepthSpansYAndItsHeightZ) {
    viewer->castType = TestPhysicsCast::CastType::BoxCast;
    viewer->width = 2;
    viewer->height = 4;
    viewer->depth = 6;
    std::vector<engine::MeshRenderer*> crowd = {
        EnemyAt({0.9f, 0, 0}), EnemyAt({1.2f, 0, 0}),  // x: half of 2
        EnemyAt({0, 2.9f, 0}), EnemyAt({0, 3.2f, 0}),  // y: half of the depth, 6
        EnemyAt({0, 0, 1.9f}), EnemyAt({0, 0, 2.2f}),  // z: half of the height, 4
    };
    EXPECT_EQ(Paint(crowd), "grgrgr");
}

TEST_F(TestPhysicsCastTest, TheSphereAroundTheOffsetCentreTurnsItsEnemiesGreenAndTheRestRed) {
    viewer->castType = TestPhysicsCast::CastType::SphereCast;
    viewer->radius = 1;
    viewer->positionOffset = {0, 0, 5};
    std::vector<engine::MeshRenderer*> crowd = {EnemyAt({0, 0, 5.9f}), EnemyAt({0, 0, 6.2f}), EnemyAt({0, 0.5f, 4.5f})};
    GameObject::Create("Crate")->AddComponent<engine::SphereCollider>()->radius = 0.5f;  // in the sphere, no enemy
    EXPECT_EQ(Paint(crowd), "grg");

    viewer->transform().SetPosition({0, 0, 2});  // the sphere moves on: what it leaves turns red again
    EXPECT_EQ(Paint(crowd), "rgr");

    viewer->castType = static_cast<TestPhysicsCast::CastType>(2);
    EXPECT_EQ(Paint(crowd), "rrr") << "no query of another kind";
}
