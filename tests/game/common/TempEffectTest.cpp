/*
 * Follows short-lived particle effects from creation to removal. The tests hold an effect through
 * a Ref, which turns false once the object is destroyed, and advance the engine in steps of 0.02 s
 * until its duration has or has not passed. Time scale and missing parts are varied to show what
 * the removal depends on.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "game/common/AutoDestructParticleSystem.h"
#include "game/common/ObjectUtils.h"

using namespace engine;

namespace {

class TempEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        Resources::SetRoot(TEST_FIXTURES_DIR "/common");
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a product a hair below a whole number loses no
        // frame: 1.9 s gives 95 steps.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) engine.RunFrame(0.02f);
    }
    Engine engine;
};

TEST_F(TempEffectTest, EffectGoesUnderTempObjectsAndIsGoneAfterItsDuration) {
    // The effect finds its container by this name, so it must exist before the effect is created.
    auto* temp = GameObject::Create("TempObjects");
    TemplateRef spark{Resources::Load("Effects/Spark")};
    ASSERT_TRUE(spark);
    Ref<GameObject> effect = ObjectUtils::InstantiateTempEffect(spark, {1, 2, 3}, Quaternion::identity());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().parent(), &temp->transform());
    EXPECT_EQ(effect->transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(effect->GetComponent<AutoDestructParticleSystem>());

    RunSeconds(1.9f);
    EXPECT_TRUE(effect);
    // 95 + 10 steps make 2.1 s, just past the effect's two seconds.
    RunSeconds(0.2f);
    EXPECT_FALSE(effect) << "two seconds of particles, then it is removed";
}

TEST_F(TempEffectTest, DurationCountsScaledTime) {
    auto* object = GameObject::Create("Burst");
    object->AddComponent<ParticleSystem>()->main().duration = 0.5f;
    object->AddComponent<AutoDestructParticleSystem>();
    Ref<GameObject> effect = object;
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_TRUE(effect) << "frozen while the game's time stands still";
    // The second spent at scale 0 did not count, so the 0.5 s duration only starts to run down
    // here and ends within the next 0.6 s.
    Time::SetTimeScale(1);
    RunSeconds(0.6f);
    EXPECT_FALSE(effect);
}

TEST_F(TempEffectTest, MissingPiecesAreReportedNotFatal) {
    Debug::Capture capture;
    EXPECT_EQ(ObjectUtils::InstantiateTempEffect({}, {}, Quaternion::identity()), nullptr);
    TemplateRef spark{Resources::Load("Effects/Spark")};
    Ref<GameObject> loose = ObjectUtils::InstantiateTempEffect(spark, {}, Quaternion::identity());
    ASSERT_TRUE(loose) << "no TempObjects container: placed at the top level";
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains("TempObjects"));

    // Without a particle system there is no duration to wait for, and the object goes within one
    // frame.
    Ref<GameObject> bare = GameObject::Create("NoParticles");
    bare->AddComponent<AutoDestructParticleSystem>();
    engine.RunFrame(0.02f);
    EXPECT_FALSE(bare);
}

}  // namespace
