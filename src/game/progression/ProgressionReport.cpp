/*
 * Collects live game state into the report: the time scale, the open offer and card rectangles
 * from the PowerUps instance, the bonuses from the Player. Either instance may be absent; the
 * offer is then null, the cards an empty array, and the bonuses are left out.
 */
#include "game/progression/ProgressionReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/progression/PowerUps.h"

void ProgressionReport::AddFields(nlohmann::json& report) {
    report["timeScale"] = engine::Time::timeScale();
    std::vector<std::string> offer;
    if (PowerUps::instance) offer = PowerUps::instance->OpenOffer();
    // No PowerUps instance and nothing on offer both come out as null, never as an empty array.
    report["offer"] = offer.empty() ? nlohmann::json(nullptr) : nlohmann::json(offer);
    // Where the cards are drawn when offered, in screen pixels from the
    // bottom-left corner: [left, bottom, right, top] each.
    nlohmann::json cards = nlohmann::json::array();
    if (PowerUps::instance) {
        engine::Transform& holder = PowerUps::instance->transform();
        // Children without a RectTransform are passed over, so a position in "cards" need not
        // equal the child's index.
        for (int i = 0; i < holder.childCount(); ++i)
            if (auto* rect = holder.GetChild(i)->gameObject().GetComponent<engine::ui::RectTransform>()) {
                engine::ui::Rect r = rect->screenRect();
                cards.push_back({r.min.x, r.min.y, r.max.x, r.max.y});
            }
    }
    report["cards"] = cards;
    if (const Player* player = Player::instance)
        report["bonuses"] = {{"fireRate", player->fireRateMultiplier}, {"damage", player->damageMultiplier}};
}
