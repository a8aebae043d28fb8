/*
 * Steps a particle system through whole engine frames and checks its counts, its playing state and
 * the draw list built from it. A test makes a waiting system, sets its fields, calls Play and then
 * advances time by hand. The time scale and the game's random sequence are static state outside
 * the fixture, so a test that needs them sets them itself.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

class ParticleSystemTest : public ::testing::Test {
protected:
    /// A system that waits to be played, as a hit effect on a template does.
    ParticleSystem* Make(int burst = 10) {
        auto* object = GameObject::Create("Sparks");
        // The component is added while the object is inactive, so playOnAwake and burstCount hold
        // their test values before activation can start anything.
        object->SetActive(false);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->burstCount = burst;
        object->SetActive(true);
        return ps;
    }
    void Run(float seconds) {
        // Adding a half before the cast rounds to the nearest frame: 0.55 s gives 33 steps.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.RunFrame(1.0f / 60);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, PlayBurstsAndParticlesFadeAfterTheirLifetime) {
    ParticleSystem* ps = Make(10);
    EXPECT_FALSE(ps->isPlaying());
    ps->main().startLifetime = 0.5f;
    ps->main().duration = 0.2f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 10);
    // At 0.3 s the 0.2 s cycle is over but the particles have 0.2 s left, so the system still
    // counts as playing. At 0.6 s they are gone as well.
    Run(0.3f);
    EXPECT_FALSE(ps->isEmitting()) << "one cycle of the main duration, then emission ends";
    EXPECT_TRUE(ps->isPlaying());
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycleUpToItsCap) {
    ParticleSystem* ps = Make(10);
    ps->main().loop = true;
    ps->main().duration = 0.25f;
    ps->main().startLifetime = 5;
    ps->maxParticles = 35;
    ps->Play();
    // Bursts fall at 0, 0.25 and 0.5 s, which makes 30. The next has room for only 5 of its 10
    // under the cap, and the 5 s lifetime keeps deaths out of the count.
    Run(0.55f);
    EXPECT_EQ(ps->particleCount(), 30);
    Run(1);
    EXPECT_EQ(ps->particleCount(), 35);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 35) << "stopping lets live particles finish";
    ps->Clear();
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, FrozenTimeHoldsParticles) {
    ParticleSystem* ps = Make(5);
    ps->main().startLifetime = 0.2f;
    ps->Play();
    Time::SetTimeScale(0);
    Run(1);
    Time::SetTimeScale(1);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheGameRandomSequenceAlone) {
    Random::InitState(42);
    float expected = Random::value();
    Random::InitState(42);
    ParticleSystem* ps = Make(50);
    ps->Play();
    Run(0.2f);
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleSystemTest, AScaledSystemDrawsLargerParticlesSpreadFurther) {
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    GameObject::Create("Cam")->AddComponent<Camera>();
    ParticleSystem* ps = Make(1);
    ps->transform().SetPosition({0, 0, 10});
    ps->startSize = 0.5f;
    ps->startSpeed = 4;
    ps->startLifetime = 10;
    ps->Play();
    // The particle needs time to leave its origin, or there would be no spread to compare.
    Run(0.5f);
    auto particle = [&render] {
        for (const auto& b : render.BuildDrawList().batches())
            if (!b.instances.empty()) return b.instances[0];
        return InstanceData{};
    };
    InstanceData plain = particle();
    // Scaled after the burst, as an effect is once it has been made.
    ps->transform().SetLocalScale({4, 4, 4});
    InstanceData scaled = particle();
    EXPECT_NEAR(scaled.model[0], 4 * plain.model[0], 1e-4f);
    // Elements 12 to 14 of the matrix are the translation. The system's own position is subtracted
    // first, because the scale acts around it and not around the world's origin.
    for (int axis : {12, 13, 14}) {
        float origin = axis == 14 ? 10 : 0;
        EXPECT_NEAR(scaled.model[axis] - origin, 4 * (plain.model[axis] - origin), 1e-3f);
    }
}

TEST_F(ParticleSystemTest, LiveParticlesBecomeBillboards) {
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    GameObject::Create("Cam")->AddComponent<Camera>();
    ParticleSystem* ps = Make(8);
    ps->transform().SetPosition({0, 0, 10});
    ps->Play();
    const FrameDrawList& list = render.BuildDrawList();
    ASSERT_EQ(list.InstanceCount(), 8u);
    for (const auto& b : list.batches())
        EXPECT_TRUE(b.instances.empty() || b.key.shading == Shading::Billboard);
}
