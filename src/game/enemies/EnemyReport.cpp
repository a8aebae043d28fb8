/*
 * Fills a JSON report from whichever enemy singletons exist, leaving out the keys of a missing
 * one; the difficulty is a static value, so it needs no spawner.
 */
#include "game/enemies/EnemyReport.h"

#include <nlohmann/json.hpp>

#include "game/enemies/Enemies.h"
#include "game/enemies/EnemySpawner.h"

void EnemyReport::AddFields(nlohmann::json& report) {
    if (const Enemies* enemies = Enemies::instance) {
        report["enemies"] = enemies->GetNumberOfEnemies();
        report["kills"] = enemies->Kills();
    }
    if (const EnemySpawner* spawner = EnemySpawner::instance)
        report["waves"] = {{"spawned", spawner->WavesSpawned()}, {"total", spawner->NumberOfWaves()}};
    report["difficulty"] = EnemySpawner::difficulty_multiplier;
}
