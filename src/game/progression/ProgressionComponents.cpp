#include "game/progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progression/XP.h"

void RegisterProgressionComponents() { engine::ComponentRegistry::Add<XP>("XP"); }
