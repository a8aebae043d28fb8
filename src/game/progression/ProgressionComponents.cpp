#include "game/progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progression/PowerUpChoice.h"
#include "game/progression/PowerUps.h"
#include "game/progression/XP.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry::Add<XP>("XP");
    engine::ComponentRegistry::Add<PowerUps>("PowerUps");
    engine::ComponentRegistry::Add<PowerUpChoice>("PowerUpChoice");
}
