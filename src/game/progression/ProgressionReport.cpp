#include "game/progression/ProgressionReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "game/progression/PowerUps.h"

void ProgressionReport::AddFields(nlohmann::json& report) {
    report["timeScale"] = engine::Time::timeScale();
    std::vector<std::string> offer;
    if (PowerUps::instance) offer = PowerUps::instance->OpenOffer();
    report["offer"] = offer.empty() ? nlohmann::json(nullptr) : nlohmann::json(offer);
    if (const Player* player = Player::instance)
        report["bonuses"] = {{"fireRate", player->fireRateMultiplier}, {"damage", player->damageMultiplier}};
}
