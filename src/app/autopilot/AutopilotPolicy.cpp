#include "app/autopilot/AutopilotPolicy.h"

#include "app/autopilot/GoodPolicy.h"
#include "app/autopilot/IdlePolicy.h"
#include "app/autopilot/RandomPolicy.h"

namespace app {

std::unique_ptr<AutopilotPolicy> AutopilotPolicy::Named(const std::string& name, uint32_t seed) {
    if (name == "good") return std::make_unique<GoodPolicy>();
    if (name == "idle") return std::make_unique<IdlePolicy>();
    if (name == "random") return std::make_unique<RandomPolicy>(seed);
    return nullptr;
}

}  // namespace app
