// The rendering components as designers write them in templates.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Decor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

// Loads JSON templates from the render fixtures folder and checks either the components they build
// or the text of the error that refuses them. The component types are registered once for the
// suite, while the resource root is set afresh for each test.
class RenderDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registration has to come before the first load, since the templates name these component
        // types. One call serves the whole suite.
        RegisterRenderComponents();
        // Several tests load broken templates on purpose, so their messages are kept out of the
        // test output.
        Debug::SetQuiet(true);
    }
    void SetUp() override {
        // Unloading first makes a test start from the files under the root set next, not from what
        // an earlier test loaded.
        Resources::Unload();
        Resources::SetRoot(TEST_FIXTURES_DIR "/render");
    }
    Engine engine;
};

TEST_F(RenderDataTest, CharacterTemplateBuildsItsRenderersWithTheirFields) {
    const Template* t = Resources::Load("Templates/Character");
    ASSERT_NE(t, nullptr) << Resources::lastError();
    GameObject* root = t->Instantiate({0, 0, 5}, Quaternion::identity(), nullptr);
    auto* figure = root->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(figure, nullptr);
    EXPECT_NEAR(figure->material().color.r, 1, 1e-3f);
    // The green channel is 64 of 255 in eight-bit terms, about 0.251. The tolerance of 0.001 is
    // smaller than one such step (0.0039), so a neighbouring value would fail.
    EXPECT_NEAR(figure->material().color.g, 64 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(root->GetComponent<Animator>()->speed, 1.5f);
    auto* shadow = root->transform().Find("Shadow")->gameObject().GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(shadow->color().a, 0.35f);
    EXPECT_EQ(root->transform().Find("Gun")->gameObject().GetComponent<MeshRenderer>()->mesh, Mesh::Primitive::Box);
    auto* sparks = root->GetComponentInChildren<ParticleSystem>();
    EXPECT_FALSE(sparks->isPlaying()) << "playOnAwake false";
    EXPECT_EQ(sparks->burstCount, 12);
    EXPECT_FLOAT_EQ(root->GetComponentInChildren<TrailRenderer>()->time, 0.3f);
}

TEST_F(RenderDataTest, UnknownShapesAreRefusedWithThePlaceAndTheChoices) {
    // A refused template gives null, and the reason is read from lastError. It must be read before
    // the next Load, which here replaces it with the message for BadSprite.
    EXPECT_EQ(Resources::Load("Templates/BadMesh"), nullptr);
    EXPECT_NE(Resources::lastError().find("BadMesh"), std::string::npos) << Resources::lastError();
    EXPECT_NE(Resources::lastError().find("mesh"), std::string::npos) << Resources::lastError();
    EXPECT_NE(Resources::lastError().find("\"Capsule\""), std::string::npos) << Resources::lastError();
    EXPECT_EQ(Resources::Load("Templates/BadSprite"), nullptr);
    EXPECT_NE(Resources::lastError().find("SoftCircle"), std::string::npos) << Resources::lastError();
}

TEST_F(RenderDataTest, ParticleCountsAreBoundedByTheLoader) {
    // The expected text pins the file, the path of the field inside the JSON and the allowed
    // range. The 0 in the path is the index of the component in its list.
    const std::pair<const char*, const char*> cases[] = {
        {"Templates/HugeBurst", "HugeBurst.json: /components/0/burstCount: expected a whole number from 0 to 10000"},
        {"Templates/HugePool", "HugePool.json: /components/0/maxParticles: expected a whole number from 0 to 10000"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_NE(Resources::lastError().find(expected), std::string::npos) << Resources::lastError();
    }
}

TEST_F(RenderDataTest, DecorExpandsItsPartsAndAnAtmosphereDressesTheCamera) {
    // The camera exists before the template is instantiated, and one frame is run before its
    // fields are read, because the atmosphere reaches the camera through the running engine and
    // not through the loader.
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    const Template* t = Resources::Load("Templates/Roadside");
    ASSERT_NE(t, nullptr) << Resources::lastError();
    GameObject* root = t->Instantiate({0, 0, 30}, Quaternion::identity(), nullptr);
    EXPECT_EQ(root->GetComponent<Decor>()->shapeCount(), 8) << "six posts, a spot and a cactus";
    engine.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->fogStart, 50);
    EXPECT_FLOAT_EQ(camera->hazeHeight, 0.2f);
    EXPECT_NEAR(camera->skyColor.b, 0xD6 / 255.0f, 1e-3f);
    EXPECT_NEAR(camera->backgroundColor.r, 0xF8 / 255.0f, 1e-3f) << "the horizon is the fog's colour";
}

TEST_F(RenderDataTest, DecorPartsAreCheckedKeyByKey) {
    // Items are counted from 0, so "item 1" is the second part. One case has a known key with a
    // bad value, the other a key that does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"Templates/BadDecor", "/components/0/parts: item 1: 'mesh': expected a shape name or \"Spot\""},
        {"Templates/MisspeltDecor", "/components/0/parts: item 0: 'colour': unknown key"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_NE(Resources::lastError().find(expected), std::string::npos) << Resources::lastError();
    }
}
