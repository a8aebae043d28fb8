#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autopilot/AutopilotView.h"

namespace app {

/// How a player picks among the power-up cards, read from their faces, so
/// the balance can be measured against the ways people really play:
/// "widen" (a new gun first, then the least levelled), "stack" (the pistol
/// first, then the most levelled gun), "owned" (a gun already carried
/// first, the most levelled), "random" and "bonus" (Fire Rate, then Damage,
/// first). Below what each puts first: the gun cards, then Fire Rate, then Damage.
class CardRule {
public:
    /// The rule of a name; nothing for another name. `seed` feeds the random
    /// rule's own generator, never the game's.
    static std::optional<CardRule> Of(const std::string& name, uint32_t seed);
    const std::string& name() const { return name_; }
    /// The index of the card to take (the cards are never empty).
    size_t Pick(const std::vector<AutopilotView::Card>& cards);

private:
    CardRule(std::string name, uint32_t seed) : name_(std::move(name)), random_(seed) {}
    /// Higher is taken first.
    int Worth(const AutopilotView::Card& card) const;

    std::string name_;
    std::mt19937 random_;
};

}  // namespace app
