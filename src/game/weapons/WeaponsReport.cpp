/*
 * Collects levels and damage from the guns in the rack and writes them into the report as two JSON
 * objects.
 */
#include "game/weapons/WeaponsReport.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Shooter.h"

void WeaponsReport::AddFields(nlohmann::json& report) {
    const GunManager* rack = GunManager::instance;
    if (!rack) return;
    std::map<std::string, int> levels;
    std::map<std::string, double> damage;
    // Starts each type at zero, so a type without a gun in the rack still appears in the report.
    for (int type = 0; type < Shooter::GUN_TYPE_COUNT; ++type)
        damage[Shooter::GunTypeName(static_cast<Shooter::GunType>(type))] = 0;
    rack->ForEachGun([&](const Shooter& gun) {
        // Guns sharing an object name overwrite each other's level, whereas damage adds up per
        // type.
        levels[gun.gameObject().name()] = gun.Level();
        damage[Shooter::GunTypeName(gun.gunType)] += gun.DamageDealt();
    });
    report["guns"] = levels;
    report["damage"] = damage;
}
