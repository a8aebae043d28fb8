/*
 * Checks when waves arrive, what they are made of and how the difficulty multiplier moves with
 * wins and fails. Each test makes a spawner from a fixture template, lets its start run, begins
 * play and steps frames, then inspects the enemies as children of `enemies` in spawn order. The
 * multiplier is static and also kept in the save; a spawner reads the save at its start, so a
 * saved value has to be written before MakeSpawner. Removal takes effect at a frame's end, which
 * is why clearing the field and its consequence lie a frame apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/EnemySpawner.h"
#include "game/save/SaveSystem.h"
#include "support/EnemyWorld.h"

namespace {

using engine::Vector3;
using State = Framework::GameManager::FrameworkState;

class EnemySpawnerTest : public EnemyWorld {
protected:
    EnemySpawner* MakeSpawner(const char* path) {
        auto* spawner = Spawn(path)->GetComponent<EnemySpawner>();
        Frame();  // its start
        return spawner;
    }
    int Alive() const { return enemies->GetNumberOfEnemies(); }
    Enemy* EnemyAt(int i) const { return enemies->transform().GetChild(i)->gameObject().GetComponent<Enemy>(); }
    /// Removes the whole field at the end of this frame, as the destroy wall would.
    void ClearField() {
        // Destroy leaves the children in place until the frame ends, so the count and the indices
        // hold still while the loop runs.
        for (int i = 0; i < Alive(); ++i) engine::Destroy(&enemies->transform().GetChild(i)->gameObject());
    }
};

TEST_F(EnemySpawnerTest, TheFirstWaveComesOnTheFirstFrameOfPlay) {
    EnemySpawner* spawner = MakeSpawner("Templates/Spawner3");
    Seconds(6);
    EXPECT_EQ(spawner->WavesSpawned(), 0) << "nothing before the first tap";
    // Away from the origin, so the check below tells a distance measured from the player from one
    // measured from zero: 12 + 65 = 77.
    player->transform().SetPosition({0, 0, 12});
    StartPlaying();
    Frame();
    EXPECT_EQ(spawner->WavesSpawned(), 1);
    // An empty rack: power level max(0, 1) x (0.6 -/+ 0.2), one or two walkers.
    ASSERT_GE(Alive(), 1);
    ASSERT_LE(Alive(), 2);
    for (int i = 0; i < Alive(); ++i) {
        Vector3 p = EnemyAt(i)->transform().position();
        // Walkers of one wave are staggered by 0.2, so a second one stands at 77.2.
        EXPECT_NEAR(p.z, 12 + 65 + 0.2f * static_cast<float>(i), 0.01f);
        EXPECT_LE(std::fabs(p.x), 10);
        EXPECT_EQ(EnemyAt(i)->Id(), i);
        EXPECT_NEAR(EnemyAt(i)->transform().eulerAngles().y, 180, 0.01f);  // facing the player
    }
}

TEST_F(EnemySpawnerTest, WavesFollowEveryFiveSecondsOrAtOnceWhenTheFieldIsClear) {
    EnemySpawner* spawner = MakeSpawner("Templates/Spawner3");
    StartPlaying();
    Frame();
    ASSERT_EQ(spawner->WavesSpawned(), 1);
    // One frame after the first wave plus 4.9 s is just short of five seconds; the further 0.15 s
    // crosses the mark.
    Seconds(4.9f);
    EXPECT_EQ(spawner->WavesSpawned(), 1);
    Seconds(0.15f);
    EXPECT_EQ(spawner->WavesSpawned(), 2);

    ClearField();
    Frame();  // removed at this frame's end
    // The enemies were still there when the spawner looked during this frame, so the count moves
    // only in the next one.
    EXPECT_EQ(spawner->WavesSpawned(), 2);
    Frame();
    EXPECT_EQ(spawner->WavesSpawned(), 3) << "a clear field brings the next wave at once";
}

TEST_F(EnemySpawnerTest, TheBossWaveIsEightShootersInTwoStaggeredRowsDueAfterThirtySeconds) {
    EnemySpawner* spawner = MakeSpawner("Templates/Spawner3");
    StartPlaying();
    Frame();
    Seconds(5.1f);
    ASSERT_EQ(spawner->WavesSpawned(), 2);
    // New enemies are appended as children, so the boss wave starts at this index.
    int before = Alive();
    ASSERT_GT(before, 0);
    // Wave 2 came about 0.1 s ago, so this reaches roughly 29.9 s after it, and the 0.3 s below
    // goes past 30.
    Seconds(29.8f);
    EXPECT_EQ(spawner->WavesSpawned(), 2) << "the walkers of wave 2 are still about";
    // Moved just before the wave is due: the rows must start from the player's z of 4, while their
    // x stays centred on the lane and ignores the 7.
    player->transform().SetPosition({7, 0, 4});
    Seconds(0.3f);
    ASSERT_EQ(spawner->WavesSpawned(), 3);
    ASSERT_EQ(Alive(), before + 8);

    // Shooters come in pairs sharing an x, 3 units apart, the second of a pair 2.5 behind the
    // first. Each pair begins at the depth where the last one ended, so with the player at 4 they
    // stand from z 69 to z 79.
    const float x[] = {-4.5f, -4.5f, -1.5f, -1.5f, 1.5f, 1.5f, 4.5f, 4.5f};
    const float ahead[] = {65, 67.5f, 67.5f, 70, 70, 72.5f, 72.5f, 75};
    for (int i = 0; i < 8; ++i) {
        Enemy* shooter = EnemyAt(before + i);
        EXPECT_TRUE(shooter->IsShooter());
        EXPECT_FLOAT_EQ(shooter->transform().position().x, x[i]) << i;
        EXPECT_NEAR(shooter->transform().position().z, 4 + ahead[i], 0.2f) << i;  // a frame of walking at most
        // The nearer of each pair gets the offset 18 and the one behind it 25, so the two do not
        // stop on the same spot.
        EXPECT_EQ(shooter->PlayerZOffset(), i % 2 == 0 ? 18 : 25) << i;
    }
}

TEST_F(EnemySpawnerTest, WithOneWaveTheBossWaveComesFirstAndItsClearingWins) {
    EnemySpawner* spawner = MakeSpawner("Templates/Spawner1");
    StartPlaying();
    Frame();
    EXPECT_EQ(spawner->WavesSpawned(), 1);
    EXPECT_EQ(Alive(), 8);
    EXPECT_EQ(manager->State(), State::Playing);
    ClearField();
    // One frame for the removal to take effect, one for the empty field to be noticed with no wave
    // left to come.
    Frame(2);
    EXPECT_EQ(manager->State(), State::Win);
    EXPECT_NEAR(SaveSystem::GetFloat(EnemySpawner::DIFFICULTY_KEY), 0.8f, 1e-5f);
}

TEST_F(EnemySpawnerTest, ALevelWithNoWavesIsRefusedWhenLoaded) {
    // Won in its first frame, it would never count as a level played.
    EXPECT_FALSE(engine::Resources::Load("Templates/Spawner0"));
    EXPECT_NE(engine::Resources::lastError().find("Spawner0.json: /components/0/numberOfWaves: expected a whole number "
                                                  "from 1 to 1000"),
              std::string::npos)
        << engine::Resources::lastError();
}

TEST_F(EnemySpawnerTest, TheMultiplierClimbsWithWinsFallsWithFailsAndIsSaved) {
    MakeSpawner("Templates/Spawner3");
    EXPECT_NEAR(EnemySpawner::difficulty_multiplier, 0.6f, 1e-6f) << "a fresh installation starts at 0.6";
    auto saved = [] { return SaveSystem::GetFloat(EnemySpawner::DIFFICULTY_KEY); };
    // A win adds 0.2 up to a ceiling of 1.4: four wins climb there from 0.6, and the fifth shows
    // that it holds.
    for (float expected : {0.8f, 1.0f, 1.2f, 1.4f, 1.4f}) {
        NextLevel();
        events->Win();
        EXPECT_NEAR(saved(), expected, 1e-5f);
    }
    // A fail takes only 0.1, so eight of them lead from 1.4 back to 0.6, and the ninth shows the
    // floor.
    for (float expected : {1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.6f}) {
        NextLevel();
        events->Fail();
        EXPECT_NEAR(saved(), expected, 1e-5f);
    }

    // The next level's spawner reads it back; a broken value falls back to 0.6.
    SaveSystem::SetFloat(EnemySpawner::DIFFICULTY_KEY, 1.2f);
    // The static still holds 0.6 from the last fail, so 1.2 can only come from the save.
    MakeSpawner("Templates/Spawner3");
    EXPECT_NEAR(EnemySpawner::difficulty_multiplier, 1.2f, 1e-6f);
    SaveSystem::SetFloat(EnemySpawner::DIFFICULTY_KEY, -3);
    MakeSpawner("Templates/Spawner3");
    EXPECT_NEAR(EnemySpawner::difficulty_multiplier, 0.6f, 1e-6f);
}

TEST_F(EnemySpawnerTest, ASavedMultiplierNoWinOrFailCanReachIsRepairedWithALine) {
    // Values that are not finite fall back to 0.6, while finite ones go to the nearer limit: 100
    // becomes 1.4 and 0.3 becomes 0.6.
    struct Case {
        const char* saved;
        float used;
    };
    // A float cast of 1e30 sized waves out of range; 100 made waves of over a thousand.
    for (const Case& c : {Case{"inf", 0.6f}, Case{"NaN", 0.6f}, Case{"1e30", 1.4f}, Case{"3.4e38", 1.4f},
                          Case{"100", 1.4f}, Case{"1e-45", 0.6f}, Case{"0.3", 0.6f}}) {
        SCOPED_TRACE(c.saved);
        // Stored as text because the logged line has to repeat the value as it was saved, such as
        // 1e30.
        SaveSystem::SetString(EnemySpawner::DIFFICULTY_KEY, c.saved);
        // Capturing has to begin before the spawner is made, since its start writes the line.
        engine::Debug::Capture log;
        MakeSpawner("Templates/Spawner3");
        EXPECT_NEAR(EnemySpawner::difficulty_multiplier, c.used, 1e-6f);
        EXPECT_TRUE(log.Contains("[SaveGame] --> The saved \"difficulty_multiplier\" " + std::string(c.saved) +
                                 " is out of its range 0.6-1.4"));
    }
    SaveSystem::SetFloat(EnemySpawner::DIFFICULTY_KEY, 1.2f);
    engine::Debug::Capture log;
    MakeSpawner("Templates/Spawner3");
    EXPECT_FALSE(log.Contains("out of its range")) << "a value in range is no repair";
}

TEST_F(EnemySpawnerTest, ARemovedSpawnerNoLongerMovesTheMultiplier) {
    EnemySpawner* spawner = MakeSpawner("Templates/Spawner3");
    engine::Destroy(&spawner->gameObject());
    // The removal must be complete before the win is raised; a spawner still listening would lift
    // the multiplier to 0.8.
    Frame();
    events->Win();
    EXPECT_NEAR(EnemySpawner::difficulty_multiplier, 0.6f, 1e-6f);
}

}  // namespace
