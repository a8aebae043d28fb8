/*
 * Checks the trail drawn behind a moving object by running whole engine frames with no window and
 * counting the vertices in the draw list. Every test drives the scene through Step, which moves
 * the bullet, runs one frame at 60 per second and rebuilds the draw list, so the point count and
 * the vertex count describe the same moment.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = &engine.AddSystem<RenderSystem>(nullptr);
        GameObject::Create("Cam")->AddComponent<Camera>()->transform().SetPosition({0, 5, -10});
        trail = GameObject::Create("Bullet")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    /// A frame with the bullet moved ahead, then the trail as drawn.
    size_t Step(float dz) {
        trail->transform().Translate({0, 0, dz});
        engine.RunFrame(1.0f / 60);
        return render->BuildDrawList().trailVertices().size();
    }
    Engine engine;
    RenderSystem* render = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, GrowsBehindAMovingObjectAndFadesWithTime) {
    Step(0);
    size_t moving = 0;
    // The first Step lays one point and each 0.5 move exceeds the 0.1 minimum, so ten moves give
    // 11 points and 10 segments.
    for (int i = 0; i < 10; ++i) moving = Step(0.5f);
    EXPECT_EQ(trail->pointCount(), 11);
    EXPECT_EQ(moving, 10u * 6) << "two triangles between each pair of points";
    for (int i = 0; i < 40; ++i) Step(0);  // standing still for 2/3 s
    EXPECT_EQ(trail->pointCount(), 1);
    // A single point has no segment to draw.
    EXPECT_EQ(Step(0), 0u);
}

TEST_F(TrailRendererTest, ZeroTimeClearsTheTrail) {
    for (int i = 0; i < 5; ++i) Step(0.5f);
    ASSERT_GT(trail->pointCount(), 1);
    trail->time = 0;
    EXPECT_EQ(Step(0.5f), 0u);
    EXPECT_EQ(trail->pointCount(), 0);
    trail->time = 0.5f;  // a reused projectile starts a fresh trail
    Step(0);
    EXPECT_EQ(trail->pointCount(), 1);
}
