#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Framework {

/// Decides which level template the player's current level plays and puts
/// it in the scene. The first run of level numbers plays the templates
/// "Levels/Level1".."Levels/LevelN" in order; every later run of N numbers
/// plays all N once each in an order drawn from a seed. The level number and
/// the seed are saved, and the order is replayed from the seed on the next
/// start. The next level is chosen (and saved) at the win and put in place
/// while the transition has the screen closed.
class LevelManager final : public engine::Component {
public:
    static constexpr const char* LEVEL_NUMBER_KEY = "CurrentLevelNumber";
    static constexpr const char* LEVEL_INDEX_KEY = "CurrentLevelIndex";
    static constexpr const char* LAST_SEED_KEY = "LastSeed";
    static constexpr const char* LEVEL_TAG = "Level";

    /// The level sequencer of the running scene; set at creation, null once it is gone.
    static inline LevelManager* instance = nullptr;

    int LevelsCount() const { return levelsCount; }
    int CurrentLevelNumber() const { return currentLevelNumber; }
    /// The template of the current level, 1..LevelsCount (0 before one is chosen).
    int CurrentLevelIndex() const { return currentLevelIndex; }
    int LastSeed() const { return lastSeed; }

    /// Closes the screen, swaps the level (to the one chosen at the last
    /// win, or the same after a fail) and opens it again.
    void TransitionLevel();
    /// Jumps to a level number (the console's level entry): chooses its
    /// template, saves it and starts the transition. Numbers below 1 are ignored.
    void SetAndTransitionLevel(int number);

    ~LevelManager() override;
    void OnCreate() override;
    void OnStart() override;

private:
    void OnWin();
    void OnLoadingStart() { InstantiateNewLevel(); }

    void LoadCurrentLevel();
    void InstantiateNewLevel();
    void InitializeLevelIndexes();
    int GetNextLevelIndex();
    void SaveCurrentLevel();
    /// Refills the indexes and draws up to the template of the current number.
    void ReplayDraws();
    static void Seed(int seed);

    std::vector<int> levelIndexes;
    int currentLevelNumber = 0;
    int currentLevelIndex = 0;
    int levelsCount = 0;
    int lastSeed = -1;
};

}  // namespace Framework
