#include "app/Modules.h"

#include "app/DemoSpinner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterAllComponents() {
    engine::ComponentRegistry::Add<DemoSpinner>("DemoSpinner");
}

void AddSystems(engine::Engine&, const Options&) {}

}  // namespace app
