/*
 * Checks the functions that turn a screen's width divided by its height into a camera pose, a
 * field of view and a character scale.
 */
#include <gtest/gtest.h>

#include "game/player/CameraHolder.h"

namespace {

TEST(AspectRatioCurvesTest, APortraitPhoneGetsTheMeasuredCameraPose) {
    const float a = 9.0f / 16.0f;
    EXPECT_NEAR(CameraHolder::GetLocalPosYFromAspectRatio(a), 40.8f, 0.05f);
    EXPECT_NEAR(CameraHolder::GetLocalPosZFromAspectRatio(a), -17.5f, 0.05f);
    EXPECT_NEAR(CameraHolder::GetLocalRotXFromAspectRatio(a), 53.0f, 0.05f);
    EXPECT_NEAR(CameraHolder::GetFOVFromAspectRatio(a), 50.3f, 0.05f);
}

TEST(AspectRatioCurvesTest, NarrowScreensEnlargeCharactersAndWideOnesNeverShrinkThem) {
    struct Case {
        float aspect;
        float factor;
    };
    // The factor falls as the screen widens, reaches 1 between 0.75 and 0.81, and is held there,
    // so 16/9 gives 1 as well.
    for (Case c : {Case{0.45f, 1.286f}, Case{9.0f / 16, 1.194f}, Case{0.75f, 1.042f}, Case{0.81f, 1},
                   Case{1, 1}, Case{16.0f / 9, 1}}) {
        EXPECT_NEAR(CameraHolder::GetScaleMultiplierFromAspectRatio(c.aspect), c.factor, 0.001f)
            << "aspect " << c.aspect;
    }
}

}  // namespace
