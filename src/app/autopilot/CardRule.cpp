#include "app/autopilot/CardRule.h"

#include <algorithm>
#include <cstdlib>

#include "game/weapons/Shooter.h"

namespace app {

namespace {

/// The level a gun card leads to, from its face: "LVL 1" is a new gun, "LVL MAX" its last step.
int NextLevel(const AutopilotView::Card& card) {
    const std::string level = card.level.substr(card.level.find(' ') + 1);
    return level == "MAX" ? Shooter::MAX_LEVEL : std::atoi(level.c_str());
}

}  // namespace

std::optional<CardRule> CardRule::Of(const std::string& name, uint32_t seed) {
    for (const char* known : {"widen", "stack", "owned", "random", "bonus"})
        if (name == known) return CardRule(name, seed);
    return std::nullopt;
}

int CardRule::Worth(const AutopilotView::Card& card) const {
    const bool fireRate = card.title == "Fire Rate", damage = card.title == "Damage";
    if (name_ == "bonus" && (fireRate || damage)) return fireRate ? 30 : 29;
    if (fireRate) return 2;
    if (damage) return 1;
    const int next = NextLevel(card);  // 1 for a new gun, up to the top level
    if (name_ == "widen" || name_ == "bonus") return 10 - next;
    // A gun already carried, the most levelled first, above any new gun.
    const int owned = next > 1 ? 10 + next : 3;
    return name_ == "stack" && card.title == "Pistol" ? 20 : owned;
}

size_t CardRule::Pick(const std::vector<AutopilotView::Card>& cards) {
    if (name_ == "random") return std::uniform_int_distribution<size_t>(0, cards.size() - 1)(random_);
    auto best = std::max_element(cards.begin(), cards.end(),
                                 [this](const auto& a, const auto& b) { return Worth(a) < Worth(b); });
    return static_cast<size_t>(best - cards.begin());
}

}  // namespace app
