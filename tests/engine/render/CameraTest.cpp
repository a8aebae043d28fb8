/*
 * Checks how a camera maps between world, viewport and screen, and which camera counts as the main
 * one. Viewport x and y run from 0 to 1 across the view with 0.5 at the centre, while z is the
 * distance ahead of the camera in world units. The fixture fixes the screen size before each test,
 * because screen points scale with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

class CameraTest : public ::testing::Test {
protected:
    // At this size the centre of the view is pixel (270, 480), which the screen point check relies
    // on.
    void SetUp() override { Screen::SetSize(540, 960); }
    Camera* Make(const char* name, Vector3 position, Vector3 euler) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->transform().SetPosition(position);
        c->transform().SetEulerAngles(euler);
        return c;
    }
    Engine engine;
};

TEST_F(CameraTest, WorldToViewportPointFollowsTheView) {
    // The game's camera: above and behind, tilted down by 53 degrees.
    Camera* cam = Make("Cam", {0, 16, -9}, {53, 0, 0});
    // A point straight ahead must land in the centre with its distance as z, whatever the camera's
    // tilt.
    Vector3 ahead = cam->transform().position() + cam->transform().forward() * 10;
    Vector3 v = cam->WorldToViewportPoint(ahead);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 10, 1e-3f);
    Vector3 right = cam->WorldToViewportPoint(ahead + cam->transform().right());
    Vector3 up = cam->WorldToViewportPoint(ahead + cam->transform().up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    // A point behind the camera has a negative z, which is how it can be told from one in front.
    EXPECT_LT(cam->WorldToViewportPoint(cam->transform().position() - cam->transform().forward()).z, 0);
    Vector3 screen = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 270, 1e-2f);
    EXPECT_NEAR(screen.y, 480, 1e-2f);
}

TEST_F(CameraTest, ViewportPointsRoundTrip) {
    Camera* cam = Make("Cam", {2, 5, -3}, {20, 35, 0});
    // The points cover two corners of the view, off-centre spots and depths from 2 to 300. Depth
    // gets a wider tolerance than x and y.
    for (Vector3 p : {Vector3{0, 0, 5}, Vector3{1, 1, 20}, Vector3{0.25f, 0.8f, 2}, Vector3{0.5f, 0.1f, 300}}) {
        Vector3 back = cam->WorldToViewportPoint(cam->ViewportToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-2f);
    }
}

TEST_F(CameraTest, NarrowerFieldOfViewSpreadsPointsApart) {
    Camera* cam = Make("Cam", {0, 0, 0}, {0, 0, 0});
    float wide = cam->WorldToViewportPoint({0, 1, 10}).y;
    // At depth 10 a 30 degree view reaches 10 * tan(15), about 2.68, above its centre. A point 1
    // up then lies at 0.5 + 0.5 / 2.68, about 0.69, and a wider view puts it nearer to 0.5.
    cam->fieldOfView = 30;
    float narrow = cam->WorldToViewportPoint({0, 1, 10}).y;
    EXPECT_GT(narrow, wide);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("First", {}, {});
    Camera* tagged = Make("Tagged", {}, {});
    // With no tagged camera, an untagged one stands in.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The tag counts only while its camera is enabled. Once the remaining camera's object is
    // inactive too, there is no main camera at all, so callers must expect null.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
