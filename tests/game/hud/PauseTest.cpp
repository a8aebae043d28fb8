// The pause button, its panel and the report's view of them, played in the
// whole game with scripted taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "game/hud/HudReport.h"
#include "game/hud/ResultFigures.h"
#include "game/player/Player.h"
#include "game/save/SaveSystem.h"
#include "support/HeadlessGame.h"

namespace {

// Taps a button at the place the report gives for it, so a test cannot press one that the report
// does not list.
class PauseTest : public HeadlessGame {
protected:
    // Each call takes a new snapshot; one taken before a tap does not show what the tap changed.
    static nlohmann::json Report() {
        nlohmann::json report = nlohmann::json::object();
        HudReport::AddFields(report);
        return report;
    }
    /// The middle of a button the report lists as tappable now.
    static std::optional<engine::Vector2> Button(const std::string& name) {
        // The report is kept in a local because the loop refers into it. It is const, so the keys
        // read with [] must exist.
        const nlohmann::json report = Report();
        for (const auto& b : report["buttons"])
            if (b["name"] == name)
                return engine::Vector2{b["x"].get<float>() + b["width"].get<float>() / 2,
                                       b["y"].get<float>() + b["height"].get<float>() / 2};
        return std::nullopt;
    }
    // The assertion needs a void function and leaves only this one: after a failure the calling
    // test still goes on.
    void Tap(const std::string& name) {
        auto at = Button(name);
        ASSERT_TRUE(at) << name << " is not on the screen: " << Report()["buttons"].dump();
        TapAt(*at);
    }
    // Leaves the level in play, one second after its first tap.
    void StartLevel() {
        Seconds(0.5f);
        TapAt({270, 300});
        Seconds(1);
        ASSERT_EQ(StateNow(), State::Playing);
    }
};

TEST_F(PauseTest, ThePauseButtonStopsGameTimeAndResumeBringsPlayBack) {
    Seconds(0.5f);
    EXPECT_FALSE(Button("PauseButton")) << "nothing to pause before the first tap";
    StartLevel();
    Tap("PauseButton");
    EXPECT_EQ(StateNow(), State::Pause);
    EXPECT_TRUE(Report()["paused"]);
    // Read after the pause has begun, so time and position can be compared exactly: two seconds of
    // frames must change neither.
    const double gameTime = engine::Time::time();
    const float z = Player::instance->transform().position().z;
    Seconds(2);
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stands still";
    EXPECT_EQ(Player::instance->transform().position().z, z);
    EXPECT_FALSE(Button("PauseButton"));
    for (const char* name : {"Resume", "Sound", "MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "Shake"})
        EXPECT_TRUE(Button(name)) << name;

    Tap("Resume");
    EXPECT_EQ(StateNow(), State::Playing);
    EXPECT_FALSE(Report()["paused"]);
    Seconds(1);
    // Resume must let game time run again; 0.9 of the second just played leaves slack.
    EXPECT_GT(engine::Time::time(), gameTime + 0.9);
    EXPECT_GT(Player::instance->transform().position().z, z);
    EXPECT_TRUE(Button("PauseButton"));
}

TEST_F(PauseTest, LosingTheFocusPausesALevelBeingPlayedOnly) {
    Seconds(0.5f);
    engine_->SendApplicationPause(true);
    EXPECT_EQ(StateNow(), State::Ready) << "a level waiting for its first tap has nothing to stop";
    StartLevel();
    engine_->SendApplicationPause(true);
    EXPECT_EQ(StateNow(), State::Pause);
    // Regaining focus does not undo the pause: the state and the zero time scale must both last.
    engine_->SendApplicationPause(false);
    Seconds(0.5f);
    EXPECT_EQ(StateNow(), State::Pause) << "back in focus, the panel waits for Resume";
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PauseTest, EverySettingIsKeptInTheSaveAtOnce) {
    StartLevel();
    Tap("PauseButton");
    Tap("Sound");
    // Two steps down leave the music at 80. The effects go down once and up twice, so the second
    // step up meets the ceiling of 100 and must stop there.
    Tap("MusicDown");
    Tap("MusicDown");
    Tap("EffectsDown");
    Tap("EffectsUp");
    Tap("EffectsUp");
    Tap("Shake");
    const nlohmann::json settings = Report()["settings"];
    EXPECT_EQ(settings["soundMuted"], true);
    EXPECT_EQ(settings["musicVolume"], 80);
    EXPECT_EQ(settings["effectsVolume"], 100) << "no louder than all of it";
    EXPECT_EQ(settings["shake"], false);
    // Read from the save while the panel is still open: each tap writes its setting, without
    // waiting for Resume.
    EXPECT_TRUE(SaveSystem::GetBool("sound_muted"));
    EXPECT_EQ(SaveSystem::GetInt("music_volume"), 80);
    EXPECT_EQ(SaveSystem::GetInt("effects_volume"), 100);
    EXPECT_FALSE(SaveSystem::GetBool("shake_enabled"));
    Tap("Sound");
    EXPECT_EQ(Report()["settings"]["soundMuted"], false);
}

// The autopilot joins as an input source and makes the first tap itself, so StartLevel is not
// used. The pause comes from outside its own plan, and within half a second it must have found its
// way back to play.
TEST_F(PauseTest, TheAutopilotPlaysOnFromAPauseItDidNotAskFor) {
    engine_->GetSystem<engine::InputSystem>()->AddSource(app::Autopilot::Named("good", "", 1));
    Seconds(2);
    ASSERT_EQ(StateNow(), State::Playing);
    engine_->SendApplicationPause(true);
    ASSERT_EQ(StateNow(), State::Pause);
    Seconds(0.5f);
    EXPECT_EQ(StateNow(), State::Playing) << "it taps Resume";
}

}  // namespace

// Seconds are cut, not rounded, so 58.9 shows as 0:58, and 61 becomes 1:01. A best of -1 stands
// for no record yet. 41 kills against 40 is a new best, and so is 1 against none, with "kill" in
// the singular; 0 kills against none is not and shows "Best: 0 kills".
TEST(ResultFiguresTest, ReadTheLevelAndTheRecordBeforeIt) {
    struct Case {
        int kills;
        float seconds;
        int hp, best;
        const char* shown;
    };
    for (const Case& c : {Case{34, 58.9f, 2, 40, "Kills 34    Time 0:58    HP 2\nBest: 40 kills"},
                          Case{41, 61, 3, 40, "Kills 41    Time 1:01    HP 3\nNew best: 41 kills!"},
                          Case{1, 5, 0, -1, "Kills 1    Time 0:05    HP 0\nNew best: 1 kill!"},
                          Case{0, 0, 3, -1, "Kills 0    Time 0:00    HP 3\nBest: 0 kills"}})
        EXPECT_EQ(ResultFigures::Figures(c.kills, c.seconds, c.hp, c.best), c.shown) << c.kills;
}
