/*
 * Fills a JSON report from whichever of the three singletons the scene holds; a missing one leaves
 * its keys out.
 */
#include "game/framework/GameReport.h"

#include <nlohmann/json.hpp>

#include "game/framework/GameManager.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"

namespace Framework {

void GameReport::AddFields(nlohmann::json& report) {
    if (auto* manager = GameManager::instance) report["state"] = GameManager::StateName(manager->State());
    if (auto* levels = LevelManager::instance) {
        // The two part ways after the first run: with 10 levels, number 13 plays some index from 1
        // to 10.
        report["levelNumber"] = levels->CurrentLevelNumber();
        report["levelIndex"] = levels->CurrentLevelIndex();
    }
    if (auto* banner = LevelNumber::instance) report["banner"] = banner->BannerText();
}

}  // namespace Framework
