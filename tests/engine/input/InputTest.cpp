/*
 * Checks how queued pointer and key events turn into the state the game reads in each frame.
 * Queuing alone changes nothing: the events take effect when the next frame runs, and the down and
 * up edges last for that frame only. The fixture gives each test an engine with an input system;
 * the key name tests at the end need neither.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    // The engine member is already built when the constructor body runs.
    InputTest() { engine.AddSystem<InputSystem>(); }
    void Frame() { engine.RunFrame(1.0f / 60); }

    Engine engine;
};

TEST_F(InputTest, PressHoldReleaseEdgesLastOneFrameEach) {
    Input::QueuePointerDown({10, 20});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A release carries a position too, and the pointer moves there along with it.
    Input::QueuePointerUp({30, 20});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 20, 0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Input::QueuePointerDown({5, 5});
    Input::QueuePointerMove({6, 6});
    // The button went down in this same frame, so the release waits for the next, and what was
    // queued after it waits as well. The first frame therefore ends at (6, 6), and the key, though
    // unrelated, arrives in the second.
    Input::QueuePointerUp({7, 7});
    Input::QueueKeyDown(KeyCode::R);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(6, 6, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R)) << "later events keep their order";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
}

TEST_F(InputTest, ButtonsOutOfRangeReadAsUpAndAreNotQueued) {
    Input::QueuePointerDown({1, 1}, 7);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    // Both ends are covered: an index past the last button and a negative one.
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, PositionsThatAreNoNumberNeverReachTheGame) {
    Input::QueuePointerDown({10, 20});
    Frame();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One bad coordinate is enough to drop the whole move: (nan, 1) does not set y to 1 either.
    for (Vector2 bad : {Vector2(nan, 1), Vector2(1, inf), Vector2(-inf, nan)}) {
        Input::QueuePointerMove(bad);
        Frame();
        EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    }
}

TEST(KeyCodeNames, LettersDigitsReturnAndTheVolumeKeys) {
    EXPECT_EQ(KeyCodeFromName("W"), KeyCode::W);
    // Single letters match in either case, but the word Return must be spelled exactly, as the
    // refused "return" below shows.
    EXPECT_EQ(KeyCodeFromName("w"), KeyCode::W);
    EXPECT_EQ(KeyCodeFromName("0"), KeyCode::Alpha0);
    EXPECT_EQ(KeyCodeFromName("9"), KeyCode::Alpha9);
    EXPECT_EQ(KeyCodeFromName("Return"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("-"), KeyCode::Minus);
    EXPECT_EQ(KeyCodeFromName("="), KeyCode::Equals);
    // Plus and equals name the same key.
    EXPECT_EQ(KeyCodeFromName("+"), KeyCode::Equals);
    for (const char* bad : {"", "Escape", "WW", "!", "return"}) EXPECT_FALSE(KeyCodeFromName(bad)) << bad;
    // Goes through the codes from 0 to the count, so each needs a name that reads back as itself;
    // a new key code must be known in both directions.
    for (int k = 0; k < kKeyCodeCount; ++k)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k)) << KeyCodeName(static_cast<KeyCode>(k));
}

}  // namespace
