#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The gun range of the Arsenal scene: the player stands still with every gun
/// of its rack at the level the scene's data gives it, firing on its own,
/// while enemies walk at it in a steady stream.
class ArsenalRange final : public engine::Component {
public:
    static void Describe(engine::Fields<ArsenalRange>& f);

    /// Sets the gun levels and opens fire.
    void OnStart() override;
    /// Sends the next enemy when its time has come.
    void OnFrame() override;

private:
    void SpawnEnemy();

    std::map<std::string, int> gunLevels;  ///< by the gun's object name
    std::vector<engine::TemplateRef> enemyTemplates;  ///< sent in turn
    float enemyHp = 0;         ///< hit points of every enemy sent; 0 keeps its template's
    float spawnInterval = 1;   ///< seconds of game time between two enemies
    float spawnDistance = 50;  ///< how far ahead of the player an enemy appears
    float laneHalfWidth = 6;   ///< enemies appear within this distance of the player's x
    float timer = 0;
    size_t nextTemplate = 0;
    int nextEnemyId = 1;
};
