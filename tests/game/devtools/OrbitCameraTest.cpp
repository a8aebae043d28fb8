/*
 * Turns an orbit camera directly and by dragging, and compares its wanted angles with its actual
 * pose. Move changes the wanted yaw and pitch at once, which Yaw() and Pitch() report, while the
 * transform follows only as frames run. Drags go through the queued pointer events and the
 * controller, so they need a frame before the angles are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/devtools/CameraController.h"
#include "game/devtools/OrbitCamera.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float FRAME = 1.0f / 60;

/// A focus object at (0, 1, 0) and an orbit camera around it, dragged by a controller.
class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine.AddSystem<engine::InputSystem>();
        auto* focusObject = GameObject::Create("Focus");
        focusObject->transform().SetPosition({0, 1, 0});
        focus = focusObject->AddComponent<FocusPoint>();
        camera = GameObject::Create("Camera")->AddComponent<OrbitCamera>();
        camera->SetTarget(focus);
        controller = GameObject::Create("Controller")->AddComponent<CameraController>();
        controller->_cam = engine::Ref<OrbitCamera>(camera);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(FRAME);
    }
    /// Degrees the camera's actual rotation lies away from a yaw and a pitch.
    float AngleFrom(float yaw, float pitch) const {
        // Euler takes the pitch about x first and the yaw about y second, the reverse of this
        // method's parameters.
        return Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(pitch, yaw, 0));
    }

    engine::Engine engine;
    FocusPoint* focus = nullptr;
    OrbitCamera* camera = nullptr;
    CameraController* controller = nullptr;
};

}  // namespace

TEST_F(OrbitCameraTest, TheWantedTurnStopsExactlyAtTheFocusObjectsLimits) {
    // Angles are reported from 0 up to 360, so a turn of -45 reads 315. With a heading of 90, a
    // request for 150 more stops at 90 + 45 = 135.
    struct Case {
        float heading, yawDelta, pitchDelta, yaw, pitch;
    };
    const Case cases[] = {
        {0, 60, 0, 45, 0},      // 60 asked, 45 kept
        {0, -60, 0, 315, 0},    // the other way
        {0, 30, 0, 30, 0},      // within the limit
        {90, 150, 0, 135, 0},   // around a turned focus object's heading
        {0, 0, 70, 0, 45},
        {0, 20, -50, 20, 315},
    };
    for (const auto& c : cases) {
        // The order matters: focus and camera are turned to the same heading, then OnCreate reads
        // the camera's angles, and only then is it moved. Otherwise the turn of the previous case
        // would carry over.
        focus->transform().SetEulerAngles({0, c.heading, 0});
        camera->transform().SetRotation(Quaternion::Euler(0, c.heading, 0));
        camera->OnCreate();  // takes the camera's angles again
        camera->Move(c.yawDelta, c.pitchDelta);
        EXPECT_NEAR(camera->Yaw(), c.yaw, 1e-3f) << c.heading << " " << c.yawDelta;
        EXPECT_NEAR(camera->Pitch(), c.pitch, 1e-3f) << c.pitchDelta;
    }
}

TEST_F(OrbitCameraTest, TheCameraTrailsItsWantedTurnAtItsDistanceFromTheFocus) {
    camera->Move(30, 20);
    Frames(1);
    EXPECT_GT(AngleFrom(30, 20), 1) << "damped: not there at once";
    Frames(300);
    // 300 frames are five seconds, enough for the damped turn to settle.
    EXPECT_LT(AngleFrom(30, 20), 0.01f);
    Vector3 offset = camera->transform().position() - focus->transform().position();
    EXPECT_NEAR(offset.magnitude(), camera->_distance, 1e-4f);
    // The camera sits five units back along its own view axis, so it looks straight at the focus.
    EXPECT_NEAR(Vector3::Distance(offset, camera->transform().rotation() * Vector3{0, 0, -5}), 0, 1e-4f);
}

TEST_F(OrbitCameraTest, WithoutDampingTheCameraNeverTurnsYetKeepsItsDistance) {
    // Damping is the speed of the follow, so zero means the wanted turn is never taken up. The
    // camera stays five units behind the focus at (0, 1, 0).
    camera->_damping = 0;
    camera->Move(40, 10);
    Frames(120);
    EXPECT_LT(AngleFrom(0, 0), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), {0, 1, -5}), 0, 1e-4f);
}

TEST_F(OrbitCameraTest, DraggingTurnsByTheScreenHeightAndUpwardsTiltsTheOtherWay) {
    // Brings the pointer to the spot before the press, so that the press comes without any
    // movement.
    engine::Input::QueuePointerMove({200, 300});
    Frames(1);
    engine::Input::QueuePointerDown({200, 300});
    Frames(1);
    EXPECT_NEAR(camera->Yaw(), 0, 1e-3f) << "the press itself moves nothing";
    engine::Input::QueuePointerMove({296, 396});  // 96 pixels right and up: 36 degrees on a 960 high screen
    Frames(1);
    EXPECT_NEAR(camera->Yaw(), 36, 1e-3f);
    // Dragging up lowers the pitch: 0 - 36 reads as 324.
    EXPECT_NEAR(camera->Pitch(), 360 - 36, 1e-3f);
    engine::Input::QueuePointerUp({296, 396});
    Frames(1);
    engine::Input::QueuePointerMove({10, 10});
    Frames(1);
    EXPECT_NEAR(camera->Yaw(), 36, 1e-3f) << "a pointer moving unpressed turns nothing";
    // Were the distance from (10, 10) counted as a drag, 490 pixels would ask for about 184
    // degrees and push the yaw to its limit of 45.
    engine::Input::QueuePointerDown({500, 900});  // a touch far from where the pointer was
    Frames(1);
    EXPECT_NEAR(camera->Yaw(), 36, 1e-3f) << "no jump";
}
