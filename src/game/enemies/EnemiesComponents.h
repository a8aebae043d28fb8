#pragma once

/// Makes the enemies' components nameable in data files: "Enemy",
/// "EnemyProjectile", "EnemySpawner", "Enemies", "Thanos".
void RegisterEnemiesComponents();
