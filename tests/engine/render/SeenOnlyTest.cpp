// What is only seen: effects without objects, blob shadows on the ground,
// decor, lightning bolts and the camera's view offset. None of it may cost
// draw calls per member of a crowd, and none of it may touch the game.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Decor.h"
#include "engine/render/Effects.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Runs effects, shadows and bolts in a live engine and inspects the draw list, which needs no
// graphics device, hence the null given to RenderSystem. The camera looks down by 53 degrees from
// a height of 16, so its centre line meets the ground about 12 units ahead, near z = 3. The tests
// place things around and beyond that point to keep them in view.
class SeenOnlyTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = &engine.AddSystem<RenderSystem>(nullptr);
        camera = GameObject::Create("Cam")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 16, -9});
        camera->transform().SetEulerAngles({53, 0, 0});
    }
    void Seconds(float s) {
        // Rounded to the nearest frame, so 0.02 s is a single step and 0.05 s is three.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.RunFrame(1.0f / 60);
    }
    // Builds afresh on every call, so a test sees changes made since the last frame. What it
    // returns is a reference: read what is needed before building again.
    const FrameDrawList& Build() { return render->BuildDrawList(); }
    Effects* AddEffects() { return GameObject::Create("Effects")->AddComponent<Effects>(); }

    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

// Gives the first batch with instances that matches, or null, so null means nothing of that kind
// is drawn. Meshes are compared by address, which works because a primitive has one shared mesh.
// The result points into the list passed in.
const DrawBatch* BatchOf(const FrameDrawList& list, Mesh::Primitive mesh, Blend blend) {
    for (const auto& b : list.batches())
        if (!b.instances.empty() && b.mesh == &Mesh::Get(mesh) && b.key.blend == blend) return &b;
    return nullptr;
}

}  // namespace

TEST_F(SeenOnlyTest, ACrowdOfBurstsDrawsInAsManyCallsAsOne) {
    Effects* fx = AddEffects();
    auto burst = [&](Vector3 at) {
        fx->Sparks(at, Color::white(), 8, 6, 0.4f, 0.5f);
        fx->Glow(at, Color::white(), 2, 0.2f);
        fx->Debris(at, Color::red(), 5, 5, 0.3f);
        fx->Ring(at, Color::white(), 2, 0.4f);
    };
    // One burst of the four kinds sets the baseline. A hundred more may add instances but not draw
    // calls.
    burst({0, 1, 10});
    Seconds(0.05f);
    const int one = Build().DrawCallCount();
    for (int i = 0; i < 100; ++i) burst({float(i % 10) - 5, 1, 8.0f + float(i / 10)});
    Seconds(0.05f);
    EXPECT_EQ(Build().DrawCallCount(), one);
    // With 8 sparks and 5 pieces of debris each, 101 bursts make 1,313 particles, so the limit
    // shows that the crowd really is in the list.
    EXPECT_GT(Build().InstanceCount(), 1000u);
}

TEST_F(SeenOnlyTest, EffectsLeaveTheGamesRandomNumbersAloneAndEndOnTheirOwn) {
    Effects* fx = AddEffects();
    Random::InitState(7);
    // Comparing the generator's whole state catches even a single number drawn by an effect.
    const uint64_t before = Random::state();
    fx->Sparks({0, 1, 10}, Color::white(), 50, 6, 0.4f, 0.5f);
    fx->Debris({0, 1, 10}, Color::white(), 20, 6, 0.3f);
    fx->Label({0, 1, 10}, "12", Color::white(), 0.03f, 0.7f);
    EXPECT_EQ(Random::state(), before);
    // Late enough for debris to have fallen, early enough for the label of 0.7 s to be alive
    // still. A further second outlasts everything.
    Seconds(0.6f);
    for (const auto& b : Build().batches())
        if (b.mesh == &Mesh::Get(Mesh::Primitive::Box))
            for (const auto& d : b.instances) EXPECT_GE(d.model[13], fx->groundHeight) << "debris lands on the ground";
    Seconds(1.0f);
    EXPECT_EQ(fx->liveCount(), 0);
}

TEST_F(SeenOnlyTest, EffectsStandStillWhileTheGamesTimeDoes) {
    Effects* fx = AddEffects();
    fx->Sparks({0, 1, 10}, Color::white(), 10, 6, 0.4f, 0.3f);
    Time::SetTimeScale(0);
    // A full second of frames is over three times the sparks' 0.3 s, so they survive only because
    // effects age by scaled time.
    Seconds(1);
    EXPECT_EQ(fx->liveCount(), 10);
    // The time scale is static and would carry over into later tests if it stayed at 0.
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(fx->liveCount(), 0);
}

TEST_F(SeenOnlyTest, ALabelKeepsOverWhatItFollowsAndIsDrawnOnTheCanvas) {
    Effects* fx = AddEffects();
    auto* walker = GameObject::Create("Walker");
    fx->Label({0, 3, 10}, "LEVEL UP", Color::white(), 0.05f, 1, walker);
    walker->transform().SetPosition({0, 0, 0});
    Seconds(0.1f);
    const size_t glyphs = Build().canvas().vertices().size();
    EXPECT_GT(glyphs, 0u);
    // The label took its height over the walker from where it was put.
    fx->Clear();
    fx->Label({0, 3, 10}, "LEVEL UP", Color::white(), 0.05f, 1, walker);
    // The label was placed 3 above a walker standing at height 0. It keeps that height but takes
    // its place on the ground from the walker, so it should now hang over (0, 3, 40) and not over
    // its old z of 10.
    walker->transform().SetPosition({0, 0, 40});
    Seconds(0.02f);
    float lowest = 1e9f;
    for (const auto& v : Build().canvas().vertices()) lowest = std::min(lowest, v.y);
    Vector3 overWalker = camera->WorldToScreenPoint({0, 3, 40});
    // The allowance covers the distance between the label's anchor and the bottom of its glyphs.
    EXPECT_NEAR(lowest, overWalker.y, 60);
}

TEST_F(SeenOnlyTest, BlobShadowsLieOnTheGroundShareOneBatchAndFadeWithHeight) {
    auto shadowAt = [](Vector3 at) {
        auto* s = GameObject::Create("Enemy")->AddComponent<BlobShadow>();
        s->transform().SetPosition(at);
        return s;
    };
    for (int i = 0; i < 50; ++i) shadowAt({float(i % 10) - 5, 0, 6.0f + float(i / 10)});
    // The player's sprite shadow is the same kind of draw.
    auto* sprite = GameObject::Create("Disc")->AddComponent<SpriteRenderer>();
    sprite->transform().SetPosition({0, 0.1f, 5});
    const FrameDrawList& list = Build();
    const DrawBatch* shadows = BatchOf(list, Mesh::Primitive::Quad, Blend::Alpha);
    ASSERT_NE(shadows, nullptr);
    // 50 blob shadows and the sprite's disc.
    EXPECT_EQ(shadows->instances.size(), 51u);

    // The cast picks out the blob shadows and leaves the sprite enabled. The next batch therefore
    // holds the disc and the raised shadow, and the final count of 1 is the disc alone.
    for (auto* r : Renderer::All())
        if (dynamic_cast<BlobShadow*>(r)) r->SetEnabled(false);
    BlobShadow* raised = shadowAt({0, 3, 8});
    const DrawBatch* one = BatchOf(Build(), Mesh::Primitive::Quad, Blend::Alpha);
    ASSERT_NE(one, nullptr);
    const InstanceData& d = one->instances.back();
    // Element 13 is the height of the instance. The 0.02 lifts the shadow just clear of the ground
    // plane.
    EXPECT_NEAR(d.model[13], raised->groundHeight + 0.02f, 1e-4f) << "drawn on the ground, not at the object";
    EXPECT_LT(d.color[3], raised->color.a) << "fainter for an object off the ground";
    raised->transform().SetPosition({0, raised->fadeHeight + 1, 8});
    EXPECT_EQ(BatchOf(Build(), Mesh::Primitive::Quad, Blend::Alpha)->instances.size(), 1u) << "gone high up";
}

TEST_F(SeenOnlyTest, ABoltIsAJaggedLineThatCrackles) {
    auto* bolt = GameObject::Create("Bolt")->AddComponent<LightningBolt>();
    bolt->transform().SetPosition({0, 12, 10});
    bolt->transform().SetLocalScale({0.35f, 12, 0.35f});
    Seconds(0.02f);
    // Collects the centres of the bolt's pieces. An empty result means that no batch was drawn.
    auto strokes = [&] {
        std::vector<Vector3> at;
        if (const DrawBatch* b = BatchOf(Build(), Mesh::Primitive::Box, Blend::Opaque))
            for (const auto& d : b->instances) at.push_back({d.model[12], d.model[13], d.model[14]});
        return at;
    };
    std::vector<Vector3> first = strokes();
    ASSERT_GE(first.size(), size_t(LightningBolt::SEGMENTS));
    float stray = 0;
    // The bolt's axis stands at x = 0, z = 10, so this sums the sideways distances from it. In a
    // straight beam every centre would give 0.
    for (const Vector3& p : first) stray = std::max(stray, std::abs(p.x) + std::abs(p.z - 10));
    EXPECT_GT(stray, 0.2f) << "not a straight beam";
    // No frame runs between the two builds, so the shape must not depend on how often the list is
    // built.
    EXPECT_EQ(strokes(), first) << "the same shape within a frame";
    Seconds(0.1f);
    EXPECT_NE(strokes(), first) << "a new shape a few times a second";
    // Only the width goes to zero; the height stays 12. A bolt without width must leave the list,
    // not stay as an invisible instance.
    bolt->transform().SetLocalScale({0, 12, 0});
    EXPECT_EQ(BatchOf(Build(), Mesh::Primitive::Box, Blend::Opaque), nullptr) << "thinned away";
}

TEST_F(SeenOnlyTest, TheViewOffsetMovesThePictureNotTheCamera) {
    // The point lies straight ahead of the camera in x, so any shift to the left comes from the
    // offset alone.
    const Vector3 before = camera->WorldToViewportPoint({0, 0, 20});
    camera->viewOffset = {2, 0, 0};
    EXPECT_EQ(camera->transform().position(), Vector3(0, 16, -9));
    EXPECT_LT(camera->WorldToViewportPoint({0, 0, 20}).x, before.x) << "the eye moved right, the world slides left";
    // The draw list carries the shifted eye, while the transform that game code reads stays where
    // it was.
    EXPECT_NEAR(Build().camera().position.x, 2, 1e-4f);
}
