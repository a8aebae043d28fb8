/*
 * Drives a level through its waves: OnFrame runs a timer while the game is playing, derives the
 * next wave's strength from GetRecommendedPowerLevel and the difficulty multiplier, and hands it
 * to SpawnEnemies, or calls SpawnBossWave for the last wave. Both place their enemies through
 * InstantiateEnemy. The count in wavesSpawned decides between a normal wave, the boss wave and the
 * win. The multiplier is static and outlives a spawner: OnCreate loads it from the save store, and
 * the win and fail handlers change and store it.
 */
#include "game/enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/enemies/Enemies.h"
#include "game/enemies/Enemy.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"
#include "game/save/NumberText.h"
#include "game/save/SaveSystem.h"

void EnemySpawner::Describe(engine::Fields<EnemySpawner>& f) {
    // The lower bound of 1 matters: with 0 waves OnFrame would ask for the win before anything had
    // spawned.
    f.Field("simpleEnemy", &EnemySpawner::simpleEnemy)
        .Field("bigEnemy", &EnemySpawner::bigEnemy)
        .Field("shooterEnemy", &EnemySpawner::shooterEnemy)
        .Field("numberOfWaves", &EnemySpawner::numberOfWaves, 1, MAX_WAVES);
}

using engine::Random;
using engine::Vector3;
using Framework::GameEvents;
using State = Framework::GameManager::FrameworkState;

namespace {

constexpr int BOSS_WAVE_SIZE = 8;
constexpr float BOSS_COLUMN_SPACING = 3;
// Centres the four columns on x = 0: they stand at -4.5, -1.5, 1.5 and 4.5.
constexpr float BOSS_FIRST_COLUMN_X = -4.5f;
constexpr float BOSS_ROW_STEP = 2.5f;
constexpr float BOSS_STATIONS[2] = {18, 25};  ///< distance ahead of the player per row
constexpr float MIN_SPAWN_WIDTH = 3;
constexpr float CORRIDOR_HALF_WIDTH = 10;

}  // namespace

EnemySpawner::~EnemySpawner() {
    // Another spawner may have taken over the pointer by now, and it must keep it.
    if (instance == this) instance = nullptr;
}

void EnemySpawner::OnCreate() {
    instance = this;
    // Starts full, so the first wave is due on the first playing frame.
    timer = SPAWN_DELAY;
    // Read as the level comes into being, so the level's very first frame
    // (and a report of it) already has the multiplier in force.
    difficulty_multiplier = SavedDifficulty();
    engine::Debug::Log("Difficulty multiplier: " + std::to_string(difficulty_multiplier));
}

// None saved (or 0 and below) starts at the lowest; what no win or fail can
// have stored (a damaged or edited save) is brought back within reach, said.
float EnemySpawner::SavedDifficulty() {
    const float saved = SaveSystem::GetFloat(DIFFICULTY_KEY);
    if (saved <= 0) return MIN_DIFFICULTY;
    // The finite check comes first because clamp would hand a NaN straight back. A saved 3 becomes
    // 1.4, while NaN or infinity becomes 0.6. The store itself keeps the old value until the next
    // win or fail.
    const float repaired = std::isfinite(saved) ? std::clamp(saved, MIN_DIFFICULTY, MAX_DIFFICULTY) : MIN_DIFFICULTY;
    if (repaired != saved)
        engine::Debug::Log("[SaveGame] --> The saved \"" + std::string(DIFFICULTY_KEY) + "\" " +
                           SaveSystem::GetString(DIFFICULTY_KEY) + " is out of its range " +
                           NumberText::FromFloat(MIN_DIFFICULTY) + "-" + NumberText::FromFloat(MAX_DIFFICULTY) +
                           "; using " + NumberText::FromFloat(repaired));
    return repaired;
}

void EnemySpawner::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnWin.Subscribe(&EnemySpawner::OnWin);
        events->OnFail.Subscribe(&EnemySpawner::OnFail);
    }
}

// The handlers are static functions, which the hub cannot tie to a component's lifetime, so
// without this they would still be called after the spawner is gone.
void EnemySpawner::OnDestroy() {
    if (auto* events = GameEvents::instance) {
        events->OnWin.Unsubscribe(&EnemySpawner::OnWin);
        events->OnFail.Unsubscribe(&EnemySpawner::OnFail);
    }
}

bool EnemySpawner::NoEnemyLeft() { return !Enemies::instance || Enemies::instance->GetNumberOfEnemies() == 0; }

void EnemySpawner::OnFrame() {
    // The hub lets the win through only while playing.
    if (wavesSpawned >= numberOfWaves && NoEnemyLeft())
        if (auto* events = GameEvents::instance) events->Win();
    auto* manager = Framework::GameManager::instance;
    if (!manager || manager->State() != State::Playing) return;
    if (wavesSpawned >= numberOfWaves) return;

    // Counted only past the state check above, so time spent paused does not bring a wave closer.
    timer += engine::Time::deltaTime();
    if (wavesSpawned + 1 == numberOfWaves) {
        if (!(timer >= BOSS_SPAWN_DELAY || NoEnemyLeft())) return;
        SpawnBossWave();
    } else {
        if (!(timer >= SPAWN_DELAY || NoEnemyLeft())) return;
        int wave = wavesSpawned + 1;
        // Each call makes its own hard-wave roll, so with 11 to 17 waves out a and b can differ.
        // With both at 30 and a multiplier of 1, the strength is drawn between 24 and 36.
        float a = GetRecommendedPowerLevel(wave);
        float b = GetRecommendedPowerLevel(wave);
        float powerLevel = Random::Range(a * (difficulty_multiplier - 0.2f), b * (difficulty_multiplier + 0.2f));
        float width = Random::Range(MIN_SPAWN_WIDTH, MAX_SPAWN_WIDTH);
        SpawnEnemies(powerLevel, width);
    }
    timer = 0;
    ++wavesSpawned;
}

// Takes the larger of the player's power and the wave number, so a weak player still meets growing
// waves. From 18 waves out it adds 25; from 11 to 17 it adds 15 on a quarter of the rolls. For
// wave 13 and power 40 that gives 55 on a hard roll, otherwise 40.
float EnemySpawner::GetRecommendedPowerLevel(int waveNumber) const {
    float power = Player::instance ? Player::instance->GetPowerLevel() : 0;
    float wave = static_cast<float>(waveNumber);
    if (waveNumber < wavesSpawned) return 20;
    if (wavesSpawned >= 18) return std::max(power + 25, wave + 25);
    // Drawn for every early wave too, so the sequence of draws stays the same.
    float r = Random::Range(0.0f, 1.0f);
    if (r < HARD_WAVE_CHANCE && wavesSpawned > 10) return std::max(power + 15, wave + 15);
    return std::max(power, wave);
}

void EnemySpawner::SpawnEnemies(float powerLevel, float spawnWidth) {
    float width = std::min(spawnWidth, MAX_SPAWN_WIDTH);
    // Keeps the whole strip inside the corridor: a width of 8 leaves the centre between -6 and 6,
    // so x stays within -10 and 10.
    float reach = CORRIDOR_HALF_WIDTH - width / 2;
    float centre = Random::Range(-reach, reach);
    int big = Random::Range(0, static_cast<int>(powerLevel / BIG_ENEMY_POW));
    // Spends what the big enemies leave over, rounded down: strength 12 with one big enemy leaves
    // 7, which buys 17 simple ones, 18 in all.
    int simple = static_cast<int>((powerLevel - static_cast<float>(big) * BIG_ENEMY_POW) / SIMPLE_ENEMY_POW);
    int total = big + simple;
    float z = (Player::instance ? Player::instance->transform().position().z : 0) + PLAYER_SPAWN_Z_OFFSET;
    for (int i = 0; i < total; ++i) {
        float x = centre + Random::Range(-width / 2, width / 2);
        // Drawn anew for each enemy to mix the two kinds along the line, so only the total is
        // fixed and the actual split can differ from big and simple.
        EnemyType kind = Random::Range(0, total) >= simple ? EnemyType::BigEnemy : EnemyType::SimpleEnemy;
        InstantiateEnemy(kind, {x, 0, z});
        z += Z_SPAWN_STEP;
    }
}

// Fills four columns of two, each column 2.5 further back than the one before. For i = 7, column 3
// and row 1 give x = 4.5 and z = 65 + 2.5 * 4 = 75 ahead of the player, with station 25.
void EnemySpawner::SpawnBossWave() {
    float playerZ = Player::instance ? Player::instance->transform().position().z : 0;
    for (int i = 0; i < BOSS_WAVE_SIZE; ++i) {
        int column = i / 2;
        int row = i % 2;
        Vector3 position{BOSS_COLUMN_SPACING * static_cast<float>(column) + BOSS_FIRST_COLUMN_X, 0,
                         playerZ + PLAYER_SPAWN_Z_OFFSET + BOSS_ROW_STEP * static_cast<float>(row + column)};
        if (Enemy* shooter = InstantiateEnemy(EnemyType::ShooterEnemy, position))
            shooter->SetPlayerZOffset(BOSS_STATIONS[row]);
    }
}

Enemy* EnemySpawner::InstantiateEnemy(EnemyType enemyType, Vector3 position) {
    const engine::TemplateRef& kind = enemyType == EnemyType::BigEnemy       ? bigEnemy
                                      : enemyType == EnemyType::ShooterEnemy ? shooterEnemy
                                                                             : simpleEnemy;
    if (!kind) return nullptr;
    engine::Transform* parent = Enemies::instance ? &Enemies::instance->transform() : nullptr;
    engine::GameObject* object =
        engine::Instantiate(kind, position, engine::Quaternion::LookRotation(Vector3::back()), parent);
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    // Ids advance only for objects that carry an Enemy, so a missing template leaves no gap.
    if (enemy) enemy->SetId(currentEnemyID++);
    return enemy;
}

void EnemySpawner::OnWin() { StoreDifficulty(std::min(difficulty_multiplier + 0.2f, MAX_DIFFICULTY)); }

void EnemySpawner::OnFail() { StoreDifficulty(std::max(difficulty_multiplier - 0.1f, MIN_DIFFICULTY)); }

void EnemySpawner::StoreDifficulty(float value) {
    difficulty_multiplier = value;
    // Changes the store only; GameManager has the file written once the frame of the result ends.
    SaveSystem::SetFloat(DIFFICULTY_KEY, value);
}
