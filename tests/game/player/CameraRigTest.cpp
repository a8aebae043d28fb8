/*
 * Checks where the camera stands in play, after a win, after a fail and after a new Init. The
 * fixture spawns the player and then the camera rig from its template, and takes the camera from
 * the rig's first child. The rig follows the player along z, so most checks use the camera's local
 * position, which stays the same while the player runs.
 */
#include "game/player/CameraHolder.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/player/PlayerWorld.h"

namespace {

using engine::Vector3;

class CameraRigTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        player = SpawnPlayer();
        rig = Spawn("Templates/CameraRig");
        camera = rig->transform().GetChild(0)->gameObject().GetComponent<engine::Camera>();
        Frame();
    }

    // The view that belongs to play, reached after the first frame and again after each Init. The
    // height of 40.8 is where both result glides start.
    void ExpectFitted() const {
        engine::Transform& t = camera->transform();
        EXPECT_NEAR(t.localPosition().y, 40.8f, 0.05f);
        EXPECT_NEAR(t.localPosition().z, -17.5f, 0.05f);
        EXPECT_NEAR(t.localEulerAngles().x, 53.0f, 0.05f);
        EXPECT_NEAR(camera->fieldOfView, 50.3f, 0.05f);
    }

    Player* player = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraRigTest, APortraitScreenGetsTheFittedCamera) {
    ExpectFitted();
    EXPECT_EQ(camera->transform().localPosition().x, 0);
}

TEST_F(CameraRigTest, AWinGlidesToTheCloseViewAtThePlayersSideAtThatMoment) {
    StartPlaying();
    player->transform().SetPosition({4, 0, player->transform().position().z});
    events->Win();
    // Moving the player from 4 to -3 after the win shows that x is taken once, at the event: the
    // camera must end at 4.
    player->transform().SetPosition({-3, 0, player->transform().position().z});
    Seconds(CameraHolder::TWEEN_DURATION + 0.1f);
    engine::Transform& t = camera->transform();
    EXPECT_NEAR(t.position().x, 4, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 9, 1e-3f);
    EXPECT_NEAR(t.localPosition().z, -8, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().x, 37.5f, 0.01f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
}

TEST_F(CameraRigTest, AFailureGlidesHigherAndSteeperKeepingTheFieldOfView) {
    StartPlaying();
    events->Fail();
    // The glide lasts about five seconds. At half time the camera must still be above 18.5, and at
    // 5.1 s it must have arrived there.
    Seconds(2.5f);
    EXPECT_GT(camera->transform().localPosition().y, 18.5f) << "halfway down from the fitted height";
    Seconds(2.6f);
    EXPECT_NEAR(camera->transform().localPosition().y, 18.5f, 1e-3f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 67.5f, 0.01f);
    EXPECT_NEAR(camera->fieldOfView, 50.3f, 0.05f);
}

TEST_F(CameraRigTest, InitInTheMiddleOfAGlideSnapsBackToTheFittedView) {
    StartPlaying();
    events->Win();
    Seconds(2);
    // Makes sure the glide has really left the fitted height of 40.8; otherwise the snap back
    // would prove nothing.
    ASSERT_LT(camera->transform().localPosition().y, 35);
    events->LoadingStart();
    events->LoadingEnd();
    events->Init();
    ExpectFitted();
    Seconds(1);
    ExpectFitted();  // the glide is gone, not merely interrupted
}

TEST_F(CameraRigTest, TheRigFollowsThePlayerAlongZOnly) {
    StartPlaying();
    Press({270, 480});
    // Ten moves of 8 take the pointer from 270 to 350, enough to bring the player beyond x = 1
    // while the rig stays at 0.
    for (int i = 1; i <= 10; ++i) MoveTo({270.0f + 8 * i, 480});
    Seconds(2);
    Vector3 p = player->transform().position();
    ASSERT_GT(p.x, 1);
    EXPECT_NEAR(rig->transform().position().z, p.z, 1e-4f);
    EXPECT_EQ(rig->transform().position().x, 0);
}

}  // namespace
