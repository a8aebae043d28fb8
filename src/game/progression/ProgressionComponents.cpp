/*
 * Ties three component classes, PickFlight among them, to the strings by which data files name
 * them.
 */
#include "game/progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progression/PickFlight.h"
#include "game/progression/PowerUpChoice.h"
#include "game/progression/PowerUps.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry::Add<PowerUps>("PowerUps");
    engine::ComponentRegistry::Add<PowerUpChoice>("PowerUpChoice");
    engine::ComponentRegistry::Add<PickFlight>("PickFlight");
}
