/*
 * Draws one lit red box into an offscreen frame and reads the pixels back to see that the box is
 * in the middle and the background at the edge. The camera and the box go into a draw list by
 * hand, with no scene objects involved.
 */
#include "engine/render/GLRenderDevice.h"

#include <gtest/gtest.h>

#include "OffscreenContext.h"
#include "engine/render/FrameDrawList.h"

using namespace engine;

namespace {

// The camera sits at the origin looking along +z. The aspect ratio has to come from the frame's
// real size, or the picture would be stretched.
void LookFromOrigin(FrameDrawList& list, int width, int height) {
    list.hasCamera = true;
    list.camera.view = Matrix4x4::RigidInverse(Vector3::zero(), Quaternion::identity());
    list.camera.projection = Matrix4x4::Perspective(60, float(width) / height, 0.3f, 1000);
    list.camera.background = {0.2f, 0.4f, 0.9f, 1};
}

}  // namespace

using GLRenderDeviceTest = OffscreenContext;

TEST_F(GLRenderDeviceTest, RedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
    FrameDrawList list;
    LookFromOrigin(list, width, height);
    list.AddInstance(Mesh::Get(Mesh::Primitive::Box), nullptr, Shading::Lit, Blend::Opaque,
                     Matrix4x4::TRS({0, 0, 3}, Quaternion::Euler(20, 30, 0), Vector3::one()), Color::red());
    device->Draw(list, width, height);
    Image frame = device->ReadLastFrame();
    // The sizes are asserted first because the pixel positions below are worked out from them.
    ASSERT_EQ(frame.width(), width);
    ASSERT_EQ(frame.height(), height);
    Color centre = frame.GetPixel(width / 2, height / 2);
    // Lighting changes the brightness of the red, so these are loose limits and not an exact
    // colour.
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);
    // At depth 3 the view reaches 1.73 up and 0.97 sideways, while the box stays within 0.87 of
    // its centre. This pixel therefore shows the background's blue.
    Color corner = frame.GetPixel(2, 2);
    EXPECT_NEAR(corner.b, 0.9f, 0.02f);
    frame.WritePng("/tmp/render-redbox.png");
}
