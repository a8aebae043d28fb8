#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"

class Enemy;

/// Turns a level into waves of enemies. While the game is playing it spawns
/// a wave 65 units ahead of the player every 5 s, or at once when the field
/// is clear, sized by the player's power level and the difficulty
/// multiplier. The last wave is a formation of eight shooters, due 30 s
/// after the wave before at the latest. With every wave out and no enemy
/// left it wins the level.
///
/// The difficulty multiplier is shared by every spawner and kept in the
/// save store: a win raises it by 0.2 up to 1.4, a fail lowers it by 0.1
/// down to 0.6, and a fresh installation starts at 0.6.
///
/// The counters start at creation only: each level brings its own spawner.
class EnemySpawner final : public engine::Component {
public:
    static constexpr float SIMPLE_ENEMY_POW = 0.4f;
    static constexpr float BIG_ENEMY_POW = 5;
    static constexpr float MAX_SPAWN_WIDTH = 20;
    /// A level has from one wave (the boss wave alone) to this many.
    static constexpr int MAX_WAVES = 1000;
    static constexpr float PLAYER_SPAWN_Z_OFFSET = 65;
    static constexpr float Z_SPAWN_STEP = 0.2f;
    static constexpr float HARD_WAVE_CHANCE = 0.25f;
    static constexpr float SPAWN_DELAY = 5;
    static constexpr float BOSS_SPAWN_DELAY = 30;
    static constexpr float MIN_DIFFICULTY = 0.6f;
    static constexpr float MAX_DIFFICULTY = 1.4f;
    static constexpr const char* DIFFICULTY_KEY = "difficulty_multiplier";

    enum class EnemyType : int { SimpleEnemy = 0, BigEnemy = 1, ShooterEnemy = 2 };

    /// The spawner of the running level, for the run's report; set at creation.
    static inline EnemySpawner* instance = nullptr;
    /// The multiplier in force; read from the save store at each spawner's creation.
    static inline float difficulty_multiplier = 1;

    static void Describe(engine::Fields<EnemySpawner>& f);

    int WavesSpawned() const { return wavesSpawned; }
    int NumberOfWaves() const { return numberOfWaves; }

    ~EnemySpawner() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    float GetRecommendedPowerLevel(int waveNumber) const;
    void SpawnEnemies(float powerLevel, float spawnWidth);
    void SpawnBossWave();
    Enemy* InstantiateEnemy(EnemyType enemyType, engine::Vector3 position);
    /// True when the container is missing too: nothing stands in the way.
    static bool NoEnemyLeft();

    static void OnWin();
    static void OnFail();
    static void StoreDifficulty(float value);
    static float SavedDifficulty();

    engine::TemplateRef simpleEnemy;
    engine::TemplateRef bigEnemy;
    engine::TemplateRef shooterEnemy;
    int numberOfWaves = 0;
    int wavesSpawned = 0;
    int currentEnemyID = 0;
    float timer = SPAWN_DELAY;
};
