/*
 * Checks a gun, its missiles and a frame counter by running fixed frames of 1/60 s. The gun
 * instantiates a missile template from the fixtures, the missile carries its own flight component,
 * and tests find missiles by looking through the current scene. Expected counts and distances
 * follow from the number of frames run, with a frame or two of slack around the moments when
 * something happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/devtools/FPSCounter.h"
#include "game/devtools/TestGun.h"
#include "game/devtools/TestMissle.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float FRAME = 1.0f / 60;

class TestToolsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(TEST_FIXTURES_DIR "/devtools"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(FRAME);
    }
    TestGun* Gun(float fireRate) {
        auto* object = GameObject::Create("Gun");
        object->transform().SetPosition({1, 2, 3});
        // A yaw of 90 degrees turns the forward axis from +z to +x.
        object->transform().SetEulerAngles({0, 90, 0});  // facing +x
        auto* gun = object->AddComponent<TestGun>();
        gun->projectileTemplate.target = engine::Resources::Load("Templates/Missile");
        gun->fireRate = fireRate;
        return gun;
    }
    static std::vector<GameObject*> Missiles() {
        std::vector<GameObject*> out;
        // Missiles have no tag of their own, so the untagged objects are searched by name.
        for (auto* o : engine::Scene::current().FindAllByTag("Untagged"))
            if (o->name() == "Missile") out.push_back(o);
        return out;
    }

    engine::Engine engine;
};

}  // namespace

TEST_F(TestToolsTest, TheGunFiresAtItsRateAndNotAtAllAtZero) {
    // Two shots a second are one in 30 frames: none after 29, the first by 31, and four by frame
    // 126, at 0.5, 1, 1.5 and 2 s.
    Gun(2);
    Frames(29);
    EXPECT_TRUE(Missiles().empty());
    Frames(2);
    EXPECT_EQ(Missiles().size(), 1u) << "the first shot half a second in";
    Frames(95);  // 2.1 s in all
    EXPECT_EQ(Missiles().size(), 4u);

    for (auto* m : Missiles()) engine::Destroy(m);
    Gun(0);
    // One frame lets the destroyed missiles leave the scene before the count is taken.
    Frames(1);
    size_t before = Missiles().size();
    // 240 frames are 4 s, in which the first gun adds 8 shots and the one with rate 0 adds none.
    Frames(240);
    EXPECT_EQ(Missiles().size(), before + 8) << "only the first gun fires";
}

TEST_F(TestToolsTest, AMissileFliesAlongTheGunForFiveSecondsThenStaysInTheScene) {
    TestGun* gun = Gun(1);
    gun->projectileSpeed = 6;
    gun->projectileScale = {0.5f, 0.5f, 0.5f};
    Frames(61);
    // Stops the gun after its single shot, so that no second missile turns up during the flight.
    gun->fireRate = 0;
    auto missiles = Missiles();
    ASSERT_EQ(missiles.size(), 1u);
    GameObject* missile = missiles[0];
    EXPECT_EQ(missile->transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // The gun's turn goes into the flight direction alone; the missile itself stays unrotated.
    EXPECT_EQ(missile->transform().rotation(), engine::Quaternion::identity());
    auto* flight = missile->GetComponent<TestMissle>();
    ASSERT_NE(flight, nullptr);
    EXPECT_NEAR(Vector3::Distance(flight->Direction(), {1, 0, 0}), 0, 1e-5f);
    Vector3 start = missile->transform().position();
    Frames(60);
    EXPECT_NEAR(missile->transform().position().x - start.x, 6, 0.01f);
    EXPECT_NEAR(missile->transform().position().z, start.z, 1e-4f);
    // Now 360 frames past the start, beyond the five seconds of flight. The flight component has
    // removed itself, but the object remains.
    Frames(5 * 60);
    EXPECT_EQ(missile->GetComponent<TestMissle>(), nullptr);
    Vector3 stopped = missile->transform().position();
    // 5 s at 6 units a second make 30. A frame covers 0.1, so the tolerance allows for two frames.
    EXPECT_NEAR(stopped.x - start.x, 30, 0.2f);
    Frames(60);
    EXPECT_EQ(missile->transform().position(), stopped);
}

TEST(TestMissleTest, ADirectionIsKeptNormalisedAndNoLengthMeansNone) {
    TestMissle missile;
    missile.SetDirection({0, 3, 4});
    EXPECT_NEAR(Vector3::Distance(missile.Direction(), {0, 0.6f, 0.8f}), 0, 1e-6f);
    // A millionth of a unit is too short to normalise and counts as no direction.
    missile.SetDirection({0, 0.000001f, 0});
    EXPECT_EQ(missile.Direction(), Vector3::zero());
}

TEST_F(TestToolsTest, TheFrameCounterFirstCountsFromTheStartThenTheLastHalfSecond) {
    Frames(30);  // frames before the counter exists
    auto* object = GameObject::Create("FPS");
    auto* label = object->AddComponent<engine::ui::Text>();
    object->AddComponent<FPSCounter>();
    // Skips the five characters of "FPS: " and gives -1 while the label is still empty.
    auto shown = [&] { return label->text.empty() ? -1 : std::stoi(label->text.substr(5)); };
    Frames(29);
    EXPECT_EQ(label->text, "");
    Frames(2);
    ASSERT_EQ(label->text.rfind("FPS: ", 0), 0u) << label->text;
    // The first reading also counts the 30 frames run before the counter existed: about 60 frames
    // over half a second show as 120.
    EXPECT_NEAR(shown(), 60 * 60 / 30, 2) << "about 60 frames over half a second";
    // The second half second holds only its own 30 or so frames, so the reading falls to 60.
    Frames(31);
    EXPECT_NEAR(shown(), 60, 1);
}
