/*
 * Registers component types under their names; AddSystems adds none, though Run calls it before
 * adding the renderer.
 */
#include "app/Modules.h"

#include "app/DemoSpinner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/save/SaveSystemSetup.h"

namespace app {

void RegisterAllComponents() {
    engine::ComponentRegistry::Add<DemoSpinner>("DemoSpinner");
    engine::ComponentRegistry::Add<SaveSystemSetup>("SaveSystemSetup");
}

void AddSystems(engine::Engine&, const Options&) {}

}  // namespace app
