/*
 * Plays a whole level through scripted pointer input and checks that it ends in a win or a fail
 * with matching results. The script is queued in full before the first frame, and the test then
 * steps frame by frame while the level is in play. Whichever end comes, the report, the player's
 * state and the saved difficulty have to agree with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Enemies.h"
#include "game/enemies/EnemyReport.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/save/SaveSystem.h"
#include "support/HeadlessGame.h"

namespace {

/// Level 1 of the game's own data, played by a finger that taps once, then
/// sweeps the character from side to side, aiming at nothing, and between
/// sweeps taps where the middle power-up card comes up.
class LevelLoopTest : public HeadlessGame {
protected:
    LevelLoopTest() : HeadlessGame(5) {}

    void TapAndSweep() {
        std::string script = R"({"frame": 10, "pointer": "down", "x": 270, "y": 500}, {"frame": 11, "pointer": "up"})";
        // Every later entry brings its own leading comma, so the opening tap has to come first in
        // the script.
        auto event = [&](int frame, const char* pointer, const std::string& where = "") {
            script += R"(, {"frame": )" + std::to_string(frame) + R"(, "pointer": ")" + pointer + "\"" + where + "}";
        };
        // One round takes 156 frames. The first presses at 12, moves from 13 to 162, lifts at 163
        // and taps a card at 165 and 166, before the next press at 168. Even rounds sweep to the
        // right and odd ones back to the left.
        for (int frame = 12, sweep = 0; frame < 36000; frame += 156, ++sweep) {
            const char* from = sweep % 2 ? R"(, "x": 420, "y": 500)" : R"(, "x": 120, "y": 500)";
            const char* to = sweep % 2 ? R"(, "x": 120, "y": 500)" : R"(, "x": 420, "y": 500)";
            event(frame, "down", from);
            // One entry covers the whole sweep through its frame range, so it does not go through
            // the helper above.
            script += R"(, {"frame": )" + std::to_string(frame + 1) + R"(, "toFrame": )" + std::to_string(frame + 150) +
                      R"(, "pointer": "move")" + to + "}";
            event(frame + 151, "up");
            event(frame + 153, "down", R"(, "x": 270, "y": 470)");
            event(frame + 154, "up");
        }
        Play(script);
    }
};

TEST_F(LevelLoopTest, LevelOneEndsByItselfAndMovesTheDifficulty) {
    TapAndSweep();
    // Stops at the very frame play begins, so that the single frame after it is the first of play.
    for (int i = 0; i < 20 && StateNow() != State::Playing; ++i) Frames(1);
    ASSERT_EQ(StateNow(), State::Playing);
    Frames(1);
    ASSERT_NE(EnemySpawner::instance, nullptr);
    EXPECT_EQ(EnemySpawner::instance->WavesSpawned(), 1) << "the first wave on the first frame of play";
    EXPECT_NEAR(EnemySpawner::difficulty_multiplier, 0.6f, 1e-6f) << "a fresh installation";

    int mostAlive = 0;
    // Ten minutes at 60 frames a second, as long as the script lasts; a level that never ends
    // fails the test instead of hanging it.
    for (int i = 0; i < 36000 && StateNow() == State::Playing; ++i) {
        Frames(1);
        mostAlive = std::max(mostAlive, Enemies::instance->GetNumberOfEnemies());
    }
    ASSERT_TRUE(StateNow() == State::Win || StateNow() == State::Fail) << "the level never ended";
    // More than the eight shooters of a boss wave, so enemies of different waves were alive
    // together.
    EXPECT_GT(mostAlive, 8);
    nlohmann::json report;
    EnemyReport::AddFields(report);
    EXPECT_GT(report["kills"].get<int>(), 0);
    EXPECT_EQ(report["waves"]["total"], EnemySpawner::instance->NumberOfWaves());
    float difficulty = SaveSystem::GetFloat(EnemySpawner::DIFFICULTY_KEY);
    if (StateNow() == State::Win) {
        // A win needs both an empty field and every wave spawned, as a gap between waves also
        // leaves the field empty.
        EXPECT_EQ(report["enemies"], 0);
        EXPECT_EQ(report["waves"]["spawned"], report["waves"]["total"]);
        EXPECT_TRUE(Player::instance->isAlive);
        EXPECT_NEAR(difficulty, 0.8f, 1e-5f);
    } else {
        EXPECT_FALSE(Player::instance->isAlive);
        // A fail would take 0.1 from the starting 0.6, but the floor holds it there.
        EXPECT_NEAR(difficulty, 0.6f, 1e-5f) << "never below 0.6";
    }
    EXPECT_NEAR(report["difficulty"].get<float>(), difficulty, 1e-6f);
}

}  // namespace
