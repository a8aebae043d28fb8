/*
 * Copies the player's state into the report as one nested object; without a player the "player"
 * key is not written.
 */
#include "game/player/PlayerReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerCollisionDetection.h"

void PlayerReport::AddFields(nlohmann::json& report) {
    const Player* player = Player::instance;
    if (!player) return;
    engine::Vector3 p = player->transform().position();
    report["player"] = {{"x", p.x},          {"z", p.z},
                        {"hp", player->Hp()}, {"level", player->Level()},
                        {"points", player->Points()}, {"power", player->GetPowerLevel()},
                        {"alive", player->isAlive}};
    if (const auto* hits = player->gameObject().GetComponentInChildren<PlayerCollisionDetection>()) {
        const PlayerCollisionDetection::Hit& hit = hits->LastHit();
        // An empty `by` means no hit yet, and the key is left out. `enemy` would not do as the
        // test, since a bullet without a Harmful component leaves it empty.
        if (!hit.by.empty()) report["player"]["lastHit"] = {{"by", hit.by}, {"enemy", hit.enemy}};
    }
}
