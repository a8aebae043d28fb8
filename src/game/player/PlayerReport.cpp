#include "game/player/PlayerReport.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

void PlayerReport::AddFields(nlohmann::json& report) {
    const Player* player = Player::instance;
    if (!player) return;
    engine::Vector3 p = player->transform().position();
    report["player"] = {{"x", p.x},          {"z", p.z},
                        {"hp", player->Hp()}, {"level", player->Level()},
                        {"points", player->Points()}, {"power", player->GetPowerLevel()},
                        {"alive", player->isAlive}};
}
