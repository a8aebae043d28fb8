#include "app/autopilot/AutopilotPolicy.h"

#include "app/autopilot/GoodPolicy.h"
#include "app/autopilot/IdlePolicy.h"
#include "app/autopilot/RandomPolicy.h"

namespace app {

std::unique_ptr<AutopilotPolicy> AutopilotPolicy::Named(const std::string& name, const std::string& cards,
                                                        uint32_t seed) {
    std::unique_ptr<AutopilotPolicy> policy;
    if (name == "good") policy = std::make_unique<GoodPolicy>();
    if (name == "idle") policy = std::make_unique<IdlePolicy>();
    if (name == "random") policy = std::make_unique<RandomPolicy>(seed);
    // The good player's own way is a rule too; the others' own ways draw as they always did.
    const std::string rule = cards.empty() && name == "good" ? OwnCards(name) : cards;
    // A generator apart from the steering's, so a rule leaves the drags as they were.
    if (policy && !rule.empty()) policy->cardRule_ = CardRule::Of(rule, seed ^ 0x5eed5eedu);
    return policy;
}

const char* AutopilotPolicy::OwnCards(const std::string& name) {
    if (name == "good") return "widen";
    return name == "random" ? "random" : "first";
}

}  // namespace app
