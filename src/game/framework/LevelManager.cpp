/*
 * Keeps the template indexes not yet drawn in the current run of levels; a win takes one from that
 * list. At the start the number and the seed come from the save and the draws are repeated, which
 * rebuilds both the current index and the rest of the list. A win only chooses and saves: the
 * level in the scene changes when the transition raises the loading start.
 */
#include "game/framework/LevelManager.h"

#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelNumber.h"
#include "game/framework/LevelTransition.h"
#include "game/save/SaveSystem.h"

namespace Framework {

LevelManager::~LevelManager() {
    if (instance == this) instance = nullptr;
}

void LevelManager::OnCreate() {
    instance = this;
    // The count becomes the indexes 1 to N and those become the file names, so the templates must
    // be numbered from Level1 without gaps.
    levelsCount = engine::Resources::Count("Levels");
}

void LevelManager::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnWin.Subscribe(this, &LevelManager::OnWin);
        events->OnLoadingStart.Subscribe(this, &LevelManager::OnLoadingStart);
    }
    LoadCurrentLevel();
    InstantiateNewLevel();
    // The banner may have started first and read number 0, so it is refreshed once the real number
    // is loaded.
    if (LevelNumber::instance) LevelNumber::instance->Refresh();
}

void LevelManager::Seed(int seed) { engine::Random::InitState(static_cast<uint32_t>(seed)); }

void LevelManager::InitializeLevelIndexes() {
    levelIndexes.clear();
    for (int i = 1; i <= levelsCount; ++i) levelIndexes.push_back(i);
}

int LevelManager::GetNextLevelIndex() {
    // A run never draws more than it holds; should it ever, keep the current level.
    if (levelIndexes.empty()) return currentLevelIndex;
    int position = 0;
    // In the first run the front entry is taken, so the order stays 1, 2, 3; later runs pick a
    // random place. Erasing the entry keeps an index from coming twice in a run.
    if (currentLevelNumber > levelsCount) position = engine::Random::Range(0, static_cast<int>(levelIndexes.size()));
    int index = levelIndexes[static_cast<size_t>(position)];
    levelIndexes.erase(levelIndexes.begin() + position);
    return index;
}

void LevelManager::ReplayDraws() {
    InitializeLevelIndexes();
    // Callers must rule out a levelsCount of 0, which would divide by zero here. With 10 levels,
    // number 13 gives k = 2: three draws from the full list, leaving seven for the wins that
    // follow.
    int k = (currentLevelNumber - 1) % levelsCount;
    if (k < 0) return;
    for (int i = 0; i <= k; ++i) currentLevelIndex = GetNextLevelIndex();
}

void LevelManager::SaveCurrentLevel() {
    SaveSystem::SetInt(LEVEL_NUMBER_KEY, currentLevelNumber);
    SaveSystem::SetInt(LEVEL_INDEX_KEY, currentLevelIndex);
    SaveSystem::SetInt(LAST_SEED_KEY, lastSeed);
}

void LevelManager::LoadCurrentLevel() {
    if (levelsCount == 0) return;
    int saved = SaveSystem::GetInt(LEVEL_NUMBER_KEY);
    // -1 means nothing was saved yet; any other number below 1 cannot be a
    // level the player reached (a damaged save), so it restarts at level 1.
    currentLevelNumber = saved < 1 ? 1 : saved;
    if (saved < 1 && saved != -1)
        engine::Debug::Log("[SaveGame] --> The saved \"" + std::string(LEVEL_NUMBER_KEY) + "\" " +
                           std::to_string(saved) + " is no level; starting at level 1");
    lastSeed = SaveSystem::GetInt(LAST_SEED_KEY);
    // A fresh save has no seed (-1); a run started with a seed plays from that one instead.
    if (lastSeed == -1 && engine::Application::seed()) lastSeed = static_cast<int>(*engine::Application::seed());
    Seed(lastSeed);
    ReplayDraws();
}

void LevelManager::InstantiateNewLevel() {
    if (levelsCount == 0) return;
    // The old level is looked up before the new one carries the same tag; afterwards the search
    // could return the new one.
    if (auto* old = engine::GameObject::FindWithTag(LEVEL_TAG)) engine::Destroy(old);
    std::string path = "Levels/Level" + std::to_string(currentLevelIndex);
    const engine::Template* level = engine::Resources::Load(path, engine::DataKind::Template);
    if (!level) return;  // the loader has said what is wrong with the file
    engine::GameObject* object = level->Instantiate(engine::Vector3::zero(), engine::Quaternion::identity());
    if (object) object->SetTag(LEVEL_TAG);
}

void LevelManager::OnWin() {
    if (levelsCount == 0) return;
    // A damaged save may hold the largest number there is: stay there.
    if (currentLevelNumber < std::numeric_limits<int>::max()) ++currentLevelNumber;
    // With 10 levels a new run begins at 11, 21 and so on, where the remainder is 1. With a single
    // level the remainder is always 0, so that case has its own test.
    if (levelsCount == 1 || currentLevelNumber % levelsCount == 1) {
        lastSeed = static_cast<int>(engine::Time::frameCount());
        Seed(lastSeed);
        InitializeLevelIndexes();
    }
    currentLevelIndex = GetNextLevelIndex();
    SaveCurrentLevel();
}

void LevelManager::TransitionLevel() {
    if (LevelTransition::instance)
        LevelTransition::instance->StartLevelTransition();
    else
        engine::Debug::LogError("LevelManager: the scene has no level transition to change the level with");
}

void LevelManager::SetAndTransitionLevel(int number) {
    if (number < 1 || levelsCount == 0) return;
    currentLevelNumber = number;
    lastSeed = static_cast<int>(engine::Time::frameCount());
    Seed(lastSeed);
    // The number may lie in another run, where the list left from the old one would not fit, so
    // the list is refilled and drawn again from the new seed.
    ReplayDraws();
    SaveCurrentLevel();
    TransitionLevel();
}

}  // namespace Framework
