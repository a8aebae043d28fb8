/*
 * Registers five overlay component types by name. The strings are what data files refer to, so
 * renaming a class must leave its string alone.
 */
#include "game/hud/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/ResultFigures.h"
#include "game/hud/SaveWarning.h"
#include "game/hud/SteerHint.h"
#include "game/hud/WaveProgressBar.h"

void RegisterHudComponents() {
    engine::ComponentRegistry::Add<PauseMenu>("PauseMenu");
    engine::ComponentRegistry::Add<ResultFigures>("ResultFigures");
    engine::ComponentRegistry::Add<WaveProgressBar>("WaveProgressBar");
    engine::ComponentRegistry::Add<SteerHint>("SteerHint");
    engine::ComponentRegistry::Add<SaveWarning>("SaveWarning");
}
