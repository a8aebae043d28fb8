/*
 * Feeds frame times to the scene's resolution scale and checks when it steps down, holds and
 * climbs back.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneResolution.h"

namespace {

using engine::SceneResolution;

/// Feeds `seconds` of frames that each take `frame` seconds.
void Frames(SceneResolution& r, float frame, float seconds) {
    // Adds about seconds / frame frames: 1.2 s at 1/20 is 24.
    for (float t = 0; t < seconds; t += frame) r.AddFrame(frame);
}

TEST(SceneResolution, SlowFramesLowerTheSceneStepByStepToHalfAndQuickOnesRaiseItAgain) {
    SceneResolution r;
    Frames(r, 1.0f / 60, 10);
    EXPECT_EQ(r.scale(), 1) << "a device that holds 60 frames a second draws the scene whole";
    // The extra 0.2 s gets safely past one slow second without reaching a second step.
    Frames(r, 1.0f / 20, 1.2f);
    EXPECT_EQ(r.scale(), 1 - SceneResolution::kStep) << "a second of slow frames is one step down";
    Frames(r, 1.0f / 10, 30);
    EXPECT_EQ(r.scale(), SceneResolution::kLowest) << "never below half the screen's resolution";
    Frames(r, 1.0f / 30, 10);
    EXPECT_EQ(r.scale(), SceneResolution::kLowest) << "30 frames a second is neither slow nor quick: it stays";
    // A step up takes three quick seconds, so 3.5 s yields one and not two.
    Frames(r, 1.0f / 60, 3.5f);
    EXPECT_EQ(r.scale(), SceneResolution::kLowest + SceneResolution::kStep) << "three quick seconds, one step up";
    Frames(r, 1.0f / 60, 30);
    EXPECT_EQ(r.scale(), 1);
}

TEST(SceneResolution, APauseIsNoSlowFrame) {
    SceneResolution r;
    Frames(r, 1.0f / 60, 1);
    // Were these counted as slow, 600 s would push the scale down.
    for (int i = 0; i < 5; ++i) r.AddFrame(120);  // the first frames after a hidden page
    r.AddFrame(0);
    Frames(r, 1.0f / 60, 1);
    EXPECT_EQ(r.scale(), 1);
}

}  // namespace
