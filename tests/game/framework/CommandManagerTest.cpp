/*
 * Checks the keyboard console: which keys it accepts, what it logs and what it does to the level
 * and the game state. Type feeds keys frame by frame and returns the console's lines, which are
 * compared whole and in order, so an extra line fails as surely as a missing one. Typed digits
 * gather in a buffer until Return or R, and each table case must leave that buffer empty and the
 * console idle.
 */
#include "game/framework/CommandManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/FrameworkScene.h"

namespace {

using engine::KeyCode;
using Framework::CommandManager;

class CommandManagerTest : public FrameworkScene {
protected:
    // The console is added to an object that exists only after Boot, and the frame lets its start
    // run before any key arrives.
    void SetUp() override {
        FrameworkScene::SetUp();
        Boot();
        console = engine::GameObject::Find("Framework")->AddComponent<CommandManager>();
        Frame();
    }
    /// One frame per entry; the keys of an entry go down in the same frame.
    std::vector<std::string> Type(const std::vector<std::vector<KeyCode>>& frames) {
        engine::Debug::Capture capture;
        for (const auto& keys : frames) {
            for (KeyCode k : keys) engine::Input::QueueKeyDown(k);
            Frame();
        }
        std::vector<std::string> consoleLines;
        // rfind from position 0 matches only at the start of a line, so a console line that merely
        // contains such a word is kept.
        for (const auto& line : capture.lines())  // the console's own lines
            if (line.rfind("Error: ", 0) != 0 && line.rfind("[SaveGame]", 0) != 0) consoleLines.push_back(line);
        return consoleLines;
    }
    CommandManager* console = nullptr;
};

constexpr auto L = KeyCode::L, R = KeyCode::R, W = KeyCode::W, F = KeyCode::F, S = KeyCode::S;
constexpr auto Ret = KeyCode::Return;
// Relies on the digit key codes following one another from Alpha0; d must lie between 0 and 9.
constexpr KeyCode Digit(int d) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d); }

TEST_F(CommandManagerTest, KeyTable) {
    struct Case {
        const char* name;
        bool playing;
        std::vector<std::vector<KeyCode>> keys;
        std::vector<std::string> log;
        State state;
        int levelNumber;
    };
    const char* enter = "ENTER LEVEL NUMBER & PRESS ENTER";
    const char* reset = "COMMAND STATE RESET";
    // Keys that go down in one frame are handled in a fixed order, not as queued: digits
    // ascending, then R before W before F. So 3 and 1 together give 13, and R ends the typing in
    // time for W to win in the same frame.
    const std::vector<Case> cases = {
        {"jump to 12", false, {{L}, {Digit(1)}, {Digit(2)}, {Ret}}, {enter, "CHANGED TO LEVEL 12"}, State::Ready, 12},
        {"digits of one frame in ascending order", false, {{L}, {Digit(3), Digit(1)}, {Ret}},
         {enter, "CHANGED TO LEVEL 13"}, State::Ready, 13},
        {"leading zeros stay in the log only", false, {{L}, {Digit(0)}, {Digit(0)}, {Digit(7)}, {Ret}},
         {enter, "CHANGED TO LEVEL 007"}, State::Ready, 7},
        {"level 0 is refused", false, {{L}, {Digit(0)}, {Ret}},
         {enter, "LEVEL NUMBER TOO LOW (MINIMUM IS 1)", reset}, State::Ready, 1},
        {"six digits are refused", false,
         {{L}, {Digit(1)}, {Digit(2)}, {Digit(3)}, {Digit(4)}, {Digit(5)}, {Digit(6)}, {Ret}},
         {enter, "LEVEL NUMBER TOO HIGH (MAXIMUM IS 99999)", reset}, State::Ready, 1},
        {"Return without digits resets", false, {{L}, {Ret}}, {enter, reset}, State::Ready, 1},
        {"letters wait while a number is typed", true, {{L}, {W}, {F}, {S}, {Ret}}, {enter, reset}, State::Playing, 1},
        {"R resets in any state", false, {{R}}, {reset}, State::Ready, 1},
        {"W outside play logs but wins nothing", false, {{W}}, {"MANUAL WIN DONE"}, State::Ready, 1},
        {"W before F in one frame", true, {{W, F}}, {"MANUAL WIN DONE"}, State::Win, 2},
        {"F fails", true, {{F}}, {"MANUAL FAIL DONE"}, State::Fail, 1},
        {"R then W in one frame while typing", true, {{L}, {R, W}}, {enter, reset, "MANUAL WIN DONE"}, State::Win, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to happen before SetUp boots the game, as a jump is saved: after the first case the
        // next would otherwise begin at level 12 instead of 1.
        std::filesystem::remove(dir_.path() / "Profile.bin");  // a fresh game for each case
        SetUp();
        if (c.playing) Tap();
        EXPECT_EQ(Type(c.keys), c.log);
        // This holds for refused numbers too: level 0 and 123456 are thrown away, not left for
        // correction.
        EXPECT_EQ(console->State(), CommandManager::CommandState::Idle);
        EXPECT_TRUE(console->Buffer().empty());
        EXPECT_EQ(manager->State(), c.state);
        // A win moves on from level 1 to 2, while a fail, or a W outside play, stays at 1.
        EXPECT_EQ(levels->CurrentLevelNumber(), c.levelNumber);
        TearDown();
    }
}

TEST_F(CommandManagerTest, AJumpIsSaved) {
    Type({{L}, {Digit(2)}, {Ret}});
    EXPECT_EQ(SaveSystem::GetInt(Framework::LevelManager::LEVEL_NUMBER_KEY), 2);
    EXPECT_EQ(levels->CurrentLevelIndex(), 2);
}

TEST_F(CommandManagerTest, AScreenshotWithoutFramesSaysSoAndKeepsItsNumber) {
    EXPECT_EQ(Type({{S}}), std::vector<std::string>{"SCREENSHOT UNAVAILABLE: NO FRAMES ARE DRAWN IN HEADLESS MODE"});
    // The number is used up only by a picture really taken, so the next one would still be number
    // 0.
    EXPECT_EQ(console->ScreenshotIndex(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "screenshot0.png"));
}

}  // namespace
