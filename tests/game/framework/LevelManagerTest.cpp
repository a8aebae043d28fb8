/*
 * Plays the level sequencer through wins, fails, jumps and restarts, and checks which template it
 * places and what it saves. The level number rises with the wins, the index picks a template
 * counted from 1, and the seed fixes the shuffled order of a run. With three templates, levels 1
 * to 3 follow the template order, and levels 4 to 6, 7 to 9 and so on are runs with a seed taken
 * from the frame count at the win. The templates are chosen before Boot, and Restart carries only
 * the save file over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/framework/FrameworkScene.h"

namespace {

using Framework::LevelManager;

class LevelManagerTest : public FrameworkScene {};

TEST_F(LevelManagerTest, AFreshInstallPlaysLevel1AndSavesNothingUntilTheFirstWin) {
    Boot();
    EXPECT_EQ(levels->CurrentLevelNumber(), 1);
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    EXPECT_EQ(levels->LastSeed(), -1);
    EXPECT_EQ(LevelInScene(), "Level1");
    // The store answers -1 for a number that was never saved, so booting alone has written none.
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), -1);
}

TEST_F(LevelManagerTest, TheRunsSeedStandsInForAFreshSavesSeedButNotForASavedOne) {
    // The seed belongs to the application and not to the scene, so the destructor clears it
    // however the test ends.
    struct SeedGiven {
        SeedGiven() { engine::Application::SetSeed(42); }
        ~SeedGiven() { engine::Application::SetSeed(std::nullopt); }
    } given;
    Boot();
    EXPECT_EQ(levels->LastSeed(), 42);
    WinLevel();
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LAST_SEED_KEY), 42);

    // The given seed is still 42 during the restart, yet the saved 7 wins: 42 only fills in where
    // the save has no seed.
    SaveSystem::SetInt(LevelManager::LAST_SEED_KEY, 7);
    Restart();
    EXPECT_EQ(levels->LastSeed(), 7);
}

TEST_F(LevelManagerTest, TheFirstRunPlaysTheTemplatesInOrderThenEachRunOnceInASeededOrder) {
    Boot();
    std::vector<int> order{levels->CurrentLevelIndex()};
    std::vector<int> seeds{levels->LastSeed()};
    for (int number = 2; number <= 7; ++number) {
        uint64_t winFrame = engine::Time::frameCount() + 2;  // the win comes after the tap's two frames
        WinLevel();
        ASSERT_EQ(levels->CurrentLevelNumber(), number);
        order.push_back(levels->CurrentLevelIndex());
        seeds.push_back(levels->LastSeed());
        // With three templates a new run begins at levels 4 and 7, the numbers that leave 1 when
        // divided by 3.
        if (number % 3 == 1) {
            EXPECT_EQ(levels->LastSeed(), static_cast<int>(winFrame)) << "reseeded at level " << number;
        }
        EXPECT_EQ(LevelInScene(), "Level" + std::to_string(order.back()));
        EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), number);
        EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_INDEX_KEY), order.back());
        EXPECT_EQ(SaveSystem::GetInt(LevelManager::LAST_SEED_KEY), levels->LastSeed());
    }
    // order[i] belongs to level i + 1. The seeded run is compared as a set, since its order is not
    // fixed here; three different entries prove that each template came once.
    EXPECT_EQ((std::vector<int>{order[0], order[1], order[2]}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::set<int>{order[3], order[4], order[5]}), (std::set<int>{1, 2, 3}));
    // The first run has no seed. Levels 5 and 6 keep the seed drawn for level 4, and level 7 draws
    // a new one.
    EXPECT_EQ(seeds[1], -1);
    EXPECT_EQ(seeds[2], -1);
    EXPECT_EQ(seeds[4], seeds[3]);
    EXPECT_EQ(seeds[5], seeds[3]);
    EXPECT_NE(seeds[6], seeds[3]);
}

TEST_F(LevelManagerTest, ARestartReplaysTheTemplateFromTheSavedSeed) {
    Boot();
    for (int i = 0; i < 3; ++i) WinLevel();  // level 4: the first of a seeded run
    ASSERT_EQ(levels->CurrentLevelNumber(), 4);
    // The shuffled choice is noted rather than predicted; the next run has to arrive at the same
    // template.
    int chosen = levels->CurrentLevelIndex();
    int seed = levels->LastSeed();

    Restart();
    EXPECT_EQ(levels->CurrentLevelNumber(), 4);
    EXPECT_EQ(levels->LastSeed(), seed);
    EXPECT_EQ(levels->CurrentLevelIndex(), chosen);
    EXPECT_EQ(LevelInScene(), "Level" + std::to_string(chosen));
}

TEST_F(LevelManagerTest, WithinTheFirstRunARestartPlaysTheTemplateOfTheNumber) {
    Boot();
    WinLevel();
    Restart();
    EXPECT_EQ(levels->CurrentLevelNumber(), 2);
    EXPECT_EQ(levels->CurrentLevelIndex(), 2);
}

TEST_F(LevelManagerTest, ASavedLevelNumberBelowOneRestartsAtLevel1) {
    // -1 is left out because it is also the answer for a missing number, which the fresh install
    // test covers.
    for (int saved : {0, -7}) {
        SaveSystem::SetInt(LevelManager::LEVEL_NUMBER_KEY, saved);
        // Opened before Boot, because the message is logged while the sequencer starts.
        engine::Debug::Capture log;
        Boot();
        EXPECT_TRUE(log.Contains("[SaveGame] --> The saved \"CurrentLevelNumber\" " + std::to_string(saved) +
                                 " is no level; starting at level 1"));
        EXPECT_EQ(levels->CurrentLevelNumber(), 1) << "saved " << saved;
        EXPECT_EQ(LevelInScene(), "Level1") << "saved " << saved;
    }
}

TEST_F(LevelManagerTest, AWinAtTheLargestSavedLevelNumberStaysThere) {
    SaveSystem::SetInt(LevelManager::LEVEL_NUMBER_KEY, std::numeric_limits<int>::max());
    Boot();
    // One more would overflow int, so the number has to stay where it is, in the scene and in the
    // save.
    WinLevel();
    EXPECT_EQ(levels->CurrentLevelNumber(), std::numeric_limits<int>::max());
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), std::numeric_limits<int>::max());
}

TEST_F(LevelManagerTest, AFailKeepsTheLevelAndTheNextLoadReplaysIt) {
    Boot();
    // Moves on to level 2 first, so that a replay can be told from a fall back to level 1.
    WinLevel();
    Tap();
    events->Fail();
    LoadNextLevel();
    EXPECT_EQ(levels->CurrentLevelNumber(), 2);
    EXPECT_EQ(LevelInScene(), "Level2");
}

TEST_F(LevelManagerTest, ALevelJumpSelectsSavesAndReseedsButIgnoresNumbersBelowOne) {
    Boot();
    levels->SetAndTransitionLevel(0);
    levels->SetAndTransitionLevel(-3);
    EXPECT_EQ(levels->CurrentLevelNumber(), 1);
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), -1);

    levels->SetAndTransitionLevel(3);  // no transition in this scene: only the choice
    EXPECT_EQ(levels->CurrentLevelIndex(), 3);
    // The jump runs no frame, so the seed is the present frame count, without the two frames that
    // a tap adds before a win.
    EXPECT_EQ(levels->LastSeed(), static_cast<int>(engine::Time::frameCount()));
    EXPECT_EQ(SaveSystem::GetInt(LevelManager::LEVEL_NUMBER_KEY), 3);

    // Levels 4 to 6 form one run. The jump skips level 4, but level 5 must still take the second
    // place in the order, so that level 6 gets a different template.
    levels->SetAndTransitionLevel(5);  // the second draw of a seeded run
    int fifth = levels->CurrentLevelIndex();
    WinLevel();  // the run goes on with the one left
    EXPECT_EQ(levels->CurrentLevelNumber(), 6);
    EXPECT_NE(levels->CurrentLevelIndex(), fifth);
}

TEST_F(LevelManagerTest, WithOneTemplateEveryLevelIsLevel1AndEveryWinReseeds) {
    UseLevels("OneLevel");
    Boot();
    // With one template a run is one level long, so each win starts a new run and takes a new
    // seed.
    for (int i = 0; i < 2; ++i) {
        uint64_t winFrame = engine::Time::frameCount() + 2;
        WinLevel();
        EXPECT_EQ(levels->CurrentLevelIndex(), 1);
        EXPECT_EQ(levels->LastSeed(), static_cast<int>(winFrame));
        EXPECT_EQ(LevelInScene(), "Level1");
    }
}

TEST_F(LevelManagerTest, WithoutTemplatesNothingIsPlacedOrCounted) {
    UseLevels("NoLevels");
    Boot();
    // The flow still goes through a win and a load; the number must stay at 0 and not start
    // counting.
    WinLevel();
    EXPECT_EQ(levels->LevelsCount(), 0);
    EXPECT_EQ(levels->CurrentLevelNumber(), 0);
    EXPECT_EQ(LevelInScene(), "");
}

}  // namespace
